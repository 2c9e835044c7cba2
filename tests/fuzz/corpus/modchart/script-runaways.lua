function update(elapsed) while true do end end
function beatHit(beat) local t = {} while true do t[#t % 64 + 1] = beat end end
local function down(n) return down(n + 1) + 1 end
function stepHit(step) down(0) end
function playerOneSing() return pcall(playerOneSing) end
