-- Duelnight: a storm sky rolls in behind the singers, the arrows sway in the bridge,
-- the cameras lean into every turn and everything settles back for the finale.
local swaying = false
local skyShown = false

function start(song)
  print("modchart for " .. song .. " at " .. bpm .. " bpm, difficulty " .. difficulty)
  makeSprite("duelSky", "sky", true)
  setActorAlpha(0, "sky")
  setActorX(0, "sky")
  setActorY(0, "sky")
  setActorScale(1, "sky")
  setHudPosition(getHudX(), getHudY())
  setCamPosition(getCameraX(), getCameraY())
end

function update(elapsed)
  if swaying then
    local t = songPos / 1000
    for i = 0, 7 do
      setActorY(_G["defaultStrum" .. i .. "Y"] + 8 * math.sin(t * 3 + i), i)
    end
    camHudAngle = 2 * math.sin(t * 1.5)
  end
end

function stepHit(step)
  if step % 64 == 32 and getRenderedNotes() > 0 then
    local x = getRenderedNoteX(0)
    local y = getRenderedNoteY(0)
    local scale = getRenderedNoteScaleX(0)
    setRenderedNotePos(x, y, 0)
    setRenderedNoteAlpha(0.8, 0)
    setRenderedNoteScale(scale, 0)
  end
end

function beatHit(beat)
  if beat == 16 and not skyShown then
    skyShown = true
    setActorAlpha(1, "sky")
    tweenFadeIn("sky", 1, 2, "skyIn")
  elseif beat == 64 then
    swaying = true
    tweenCameraZoom(cameraZoom + 0.05, 0.5, "zoomed")
    tweenHudZoom(hudZoom + 0.02, 0.5, "zoomed")
  elseif beat == 96 then
    swaying = false
    camHudAngle = 0
    for i = 0, 7 do
      tweenPos(i, _G["defaultStrum" .. i .. "X"], _G["defaultStrum" .. i .. "Y"], 0.4, "strumHome")
    end
    tweenCameraZoom(cameraZoom, 0.4, "zoomed")
    tweenHudZoom(1, 0.4, "zoomed")
  elseif beat == 120 then
    tweenAngle(0, 360, 0.6, "spun")
    tweenPosXAngle(7, defaultStrum7X, 360, 0.6, "spun")
    tweenPosYAngle(4, defaultStrum4Y, 360, 0.6, "spun")
  elseif beat == 144 then
    -- The angles are read back every frame, so the lean itself goes through them.
    cameraAngle = 4
    camHudAngle = -2
    tweenCameraAngle(4, 0.5, "leaned")
    tweenHudAngle(-2, 0.5, "leaned")
    tweenCameraPos(getCameraX(), getCameraY(), 0.5, "")
    tweenHudPos(getHudX(), getHudY(), 0.5, "")
  elseif beat == 176 then
    tweenFadeOut("sky", 0, 1.5, "skyGone")
  end
end

function playerTwoTurn()
  followXOffset = -20
end

function playerOneTurn()
  followXOffset = 20
end

function playerTwoSing(direction, position)
  if getActorAngle("dad") ~= 0 then setActorAngle(0, "dad") end
end

function playerOneSing(direction, position)
  if getActorAlpha("boyfriend") < 1 then setActorAlpha(1, "boyfriend") end
end

function playerOneMiss(direction, position)
  setActorX(getActorX("boyfriend") + 0, "boyfriend")
  setActorY(getActorY("boyfriend") + 0, "boyfriend")
  print("missed " .. direction .. " at " .. position .. " (" .. getActorWidth("boyfriend") .. "x" .. getActorHeight("boyfriend") .. ")")
end

function skyIn(id) print(id .. " is in") end
function zoomed(id) setCamZoom(1) setHudZoom(1) end
function strumHome(id) setActorAngle(0, id) end
function spun(id) setActorAngle(0, id) end
function leaned(id)
  tweenCameraAngle(0, 0.5, "")
  tweenHudAngle(0, 0.5, "")
  cameraAngle = 0
  camHudAngle = 0
end
function skyGone(id) destroySprite(id) end
