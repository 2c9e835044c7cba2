// The game's own pattern functions against LuaJIT's stock string library, on random
// subjects, patterns and replacements from a fixed seed: every answer, and whether a call
// fails, must be the same. The one difference kept on purpose has its own test at the end.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/LuaState.h"

namespace {

constexpr uint32_t kSeed = 20261231;
constexpr int kCases = 60000;

// Both states define probe(kind, subject, pattern, replacement, init, count, plain), which
// shows every result of one call as text, or "error"; "threads" steps a gmatch iterator in
// coroutines other than the one that made it.
constexpr const char* kProbe = R"LUA(
local function show(ok, ...)
  if not ok then return "error" end
  local t = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    t[#t + 1] = type(v) == 'string' and ('%q'):format(v) or tostring(v)
  end
  return table.concat(t, ' ')
end
local function counted(...) return select('#', ...), show(true, ...) end
local function all(s, p)
  local out, next = {}, string.gmatch(s, p)
  for _ = 1, 64 do
    local count, shown = counted(next())
    if count == 0 then break end
    out[#out + 1] = shown
  end
  return table.concat(out, ' | ')
end
-- an iterator made in a coroutine that has ended, then stepped in this one and in another
local function acrossThreads(s, p)
  local next = coroutine.wrap(function() return string.gmatch(s, p) end)()
  local steps = {show(pcall(next))}
  steps[2] = show(coroutine.resume(coroutine.create(function() return next() end)))
  steps[3] = show(pcall(next))
  return table.concat(steps, ' / ')
end
function probe(kind, s, p, r, init, n, plain)
  if kind == 'threads' then return show(pcall(acrossThreads, s, p)) end
  if kind == 'find' then return show(pcall(string.find, s, p, init, plain)) end
  if kind == 'match' then return show(pcall(string.match, s, p, init)) end
  if kind == 'gsub' then return show(pcall(string.gsub, s, p, r, n)) end
  return show(pcall(all, s, p))
end
)LUA";

// One call for probe(). A field left null reaches Lua as nil, so the function uses its default
// there. init is used by find and match, plain by find and count by gsub; for the other kinds they
// are passed but have no effect.
struct Case {
  std::string kind, subject, pattern, replacement;
  Dynamic init, count, plain;
};

// Builds cases from one random stream. Every draw moves random_ on, so the seed and the order of
// draws fix all the cases; one more draw anywhere changes the cases after it, and a case number
// from an earlier report then names another case.
class CaseMaker {
 public:
  explicit CaseMaker(uint32_t seed) : random_(seed) {}

  Case next() {
    static const char* kinds[] = {"find", "match", "gmatch", "gsub"};
    Case c;
    c.kind = kinds[below(4)];
    c.subject = subject();
    // About one pattern in eight is noise of up to 7 bytes; the others are built from pattern
    // items. A sixth of them all are then changed by one byte, so that malformed patterns are
    // covered as well as sound ones.
    c.pattern = below(8) == 0 ? noise(below(8)) : pattern();
    if (below(6) == 0) mutate(c.pattern);
    c.replacement = replacement();
    if (below(3) == 0) c.init = number(20);
    if (below(3) == 0) c.count = number(5);
    if (below(4) == 0) c.plain = true;
    return c;
  }

 private:
  // n must not be 0, so pick() may not be given an empty string.
  uint32_t below(uint32_t n) { return random_() % n; }
  // A whole number from -bound to bound, now and then with a fraction.
  double number(int bound) {
    // The draw is made an int before bound is taken off, or small draws would wrap as unsigned.
    // With bound 20, a draw of 0 gives -20 and one of 40 gives 20; a fraction can take that to
    // 20.5.
    const double whole = static_cast<int>(below(static_cast<uint32_t>(2 * bound + 1))) - bound;
    return below(6) == 0 ? whole + (below(2) == 0 ? 0.5 : -0.5) : whole;
  }
  char pick(const std::string& from) { return from[below(static_cast<uint32_t>(from.size()))]; }

  std::string subject() {
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // Characters listed more than once are drawn more often.
    static const std::string letters("aab b  c(x)y.A1%-]\0z\t\xe9", 22);
    std::string s;
    for (uint32_t i = below(14); i > 0; --i) s += pick(letters);
    return s;
  }

  std::string noise(uint32_t length) {
    static const std::string bytes("ab.%[]^$()*+-?\0 1", 17);
    std::string s;
    for (; length > 0; --length) s += pick(bytes);
    return s;
  }

  void mutate(std::string& pattern) {
    static const std::string bytes("%[]()\0^$-", 9);
    // at may equal the size, where there is nothing to erase, so a byte is added at the end; an
    // empty pattern therefore always grows.
    const uint32_t at = below(static_cast<uint32_t>(pattern.size()) + 1);
    if (below(2) == 0 && at < pattern.size())
      pattern.erase(at, 1);
    else
      pattern.insert(at, 1, pick(bytes));
  }

  // Joins one to three pieces between brackets. A "]" drawn right after the opening is a member of
  // the set, but a later one closes it early: "[a-c" and "]" give "[a-c]]", a set followed by a
  // literal bracket.
  std::string set() {
    std::string s = below(3) == 0 ? "[^" : "[";
    for (uint32_t i = below(3) + 1; i > 0; --i) {
      switch (below(5)) {
        case 0: s += "a-c"; break;
        case 1: s += std::string("%") + pick("adgswpxAGSWz]-"); break;
        case 2: s += pick("]-"); break;
        default: s += pick("ab xy(1.");
      }
    }
    return s + "]";
  }

  std::string single() {
    switch (below(6)) {
      case 0: return ".";
      case 1: return std::string("%") + pick("acdglpsuwxzACDGLPSUWXZ.%()[]-");
      case 2: return set();
      default: return std::string(1, pick("abcxy ()A1"));
    }
  }

  std::string item(int& open) {
    switch (below(14)) {
      case 0: ++open; return "(";
      case 1:
        // With no capture open, a single item takes the place of the ")".
        if (open == 0) break;
        --open;
        return ")";
      case 2: return "()";
      case 3: return below(2) == 0 ? "%b()" : "%bab";
      case 4: return std::string("%f") + set();
      // A back-reference may name a capture that is still open or was never made, which is one of
      // the ways to an error.
      case 5: return std::string("%") + pick("0123");
      default: break;
    }
    const std::string one = single();
    const uint32_t repeat = below(8);
    return repeat < 4 ? one + "*+-?"[repeat] : one;
  }

  std::string pattern() {
    std::string p = below(5) == 0 ? "^" : "";
    int open = 0;
    for (uint32_t i = below(6); i > 0; --i) p += item(open);
    // About one time in three the open captures stay open, so that unfinished captures are
    // compared too.
    if (below(3) != 0)
      for (; open > 0; --open) p += ")";
    if (below(5) == 0) p += "$";
    return p;
  }

  std::string replacement() {
    std::string r;
    for (uint32_t i = below(4); i > 0; --i) {
      switch (below(4)) {
        case 0: r += std::string("%") + pick("01234%a"); break;
        default: r += pick(std::string("xy-%\0", 5));
      }
    }
    return r;
  }

  std::mt19937 random_;
};

std::string printable(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\0')
      shown += "\\0";
    else if (c == '\t')
      shown += "\\t";
    else
      shown += c;
  }
  return shown;
}

class StockState {
 public:
  StockState() : L_(luaL_newstate()) {
    luaL_openlibs(L_);
    if (luaL_dostring(L_, kProbe) != 0) ADD_FAILURE() << lua_tostring(L_, -1);
  }
  ~StockState() { lua_close(L_); }
  StockState(const StockState&) = delete;
  StockState& operator=(const StockState&) = delete;

  std::string probe(const std::vector<Dynamic>& args) {
    lua_getglobal(L_, "probe");
    // Nulls are pushed as nil and not left out, or the later arguments would move up a place.
    for (const Dynamic& arg : args) {
      if (arg.is_null())
        lua_pushnil(L_);
      else if (arg.is_boolean())
        lua_pushboolean(L_, arg.get<bool>());
      else if (arg.is_number())
        lua_pushnumber(L_, arg.get<double>());
      else
        lua_pushlstring(L_, arg.get_ref<const std::string&>().data(), arg.get_ref<const std::string&>().size());
    }
    // probe() catches errors of the pattern functions itself and answers "error", so a failure
    // here comes from the probe and not from the pattern.
    if (lua_pcall(L_, static_cast<int>(args.size()), 1, 0) != 0)
      return std::string("probe failed: ") + lua_tostring(L_, -1);
    // The text belongs to Lua and is copied out before the pop; after it the collector may free
    // the string.
    size_t length = 0;
    const char* text = lua_tolstring(L_, -1, &length);
    std::string shown(text, length);
    lua_pop(L_, 1);
    return shown;
  }

 private:
  lua_State* L_;
};

// Runs each case in both states; reports the first few that differ.
class Comparison {
 public:
  Comparison() { EXPECT_FALSE(lua_.runString(kProbe).has_value()); }
  bool more() const { return differences_ < 10; }

  void check(const Case& c, int number) {
    const std::vector<Dynamic> args{c.kind, c.subject, c.pattern, c.replacement, c.init, c.count, c.plain};
    const std::string expected = stock_.probe(args);
    const auto ours = lua_.call("probe", args);
    const std::string shown = ours.value.is_string() ? ours.value.get<std::string>() : "(no text)";
    // Strings are shown quoted and numbers bare, so "3" and 3 count as different. A failed call is
    // just "error" on either side: the wording of the message is not compared.
    if (shown == expected) return;
    ++differences_;
    ADD_FAILURE() << "case " << number << ": " << c.kind << " subject \"" << printable(c.subject)
                  << "\" pattern \"" << printable(c.pattern) << "\" replacement \"" << printable(c.replacement)
                  << "\" init " << c.init.dump() << " count " << c.count.dump() << " plain " << c.plain.dump()
                  << "\n  stock: " << printable(expected) << "\n  ours:  " << printable(shown);
  }

 private:
  StockState stock_;
  LuaState lua_;
  int differences_ = 0;
};

TEST(LuaPatternDifferential, RandomCallsAnswerAsTheStockLibrary) {
  Comparison comparison;
  CaseMaker maker(kSeed);
  // Both states live through the whole run, and it ends at the tenth difference, so that one wrong
  // rule does not fill the log.
  for (int i = 0; i < kCases && comparison.more(); ++i) comparison.check(maker.next(), i);
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// What the random cases seldom reach: the nesting and capture limits, zero bytes in the
// subject's length and a plain pattern, a long subject, class edges, gmatch across coroutines.
TEST(LuaPatternDifferential, LimitsAndEdgesAnswerAsTheStockLibrary) {
  using namespace std::string_literals;
  const Dynamic none;
  // The text is 20 bytes long, so this makes 800. The search for "four one" from -30 starts at 800
  // - 30 + 1 = 771 and finds it at 776 to 783, across the join of the last two copies.
  const std::string words = repeated("one two  three\tfour ", 40);
  // Fields go in the order kind, subject, pattern, replacement, init, count, plain. Texts with a
  // zero byte need the s suffix, as a plain literal would end at that byte. The rows with 32 and
  // 33 position captures stand on both sides of the stock library's limit of 32.
  const Case cases[] = {
      {"match", "a b", "%g+", "", none, none, none},
      {"gmatch", "a b\x7f\x80~", "%G", "", none, none, none},
      {"gsub", "a\0b"s, "", "-", none, none, none},
      {"gsub", "abc", "b", "x%", none, none, none},
      {"find", "a\0b"s, "\0"s, "", none, none, none},
      {"find", "a\0b.c"s, ".\0c"s, "", none, none, none},
      {"find", "a\0b.c"s, "b.\0"s, "", 2.0, none, true},
      {"match", "x", repeated("a?", 198), "", none, none, none},
      {"match", "x", repeated("a?", 199), "", none, none, none},
      {"match", "x", repeated("a?", 200), "", none, none, none},
      {"match", "x", repeated("(", 198) + repeated(")", 198), "", none, none, none},
      {"match", "x", repeated("()", 32), "", none, none, none},
      {"match", "x", repeated("()", 33), "", none, none, none},
      {"gsub", words, "(%w+)(%s+)", "%2%1", none, none, none},
      {"gsub", words, "%f[%w]%w+", "<%0>", none, 30.0, none},
      {"gmatch", words, "%S+", "", none, none, none},
      {"gmatch", words, "[^ ]+", "", none, none, none},
      {"find", words, "four one", "", -30.0, none, true},
      {"match", words, "^(.-)%s*$", "", none, none, none},
      {"find", "\0\1\31\127\128\255"s, "[%c]+", "", none, none, none},
      {"gsub", "\0\1 \t\n\v\f\r\127"s, "%s", ".", none, none, none},
      {"gsub", "azAZ09_-[]^", "[%a-]", ".", none, none, none},
      {"gsub", "azAZ09_-[]^", "[^%w%-]", ".", none, none, none},
      {"gsub", "abc-xyz", "[c-x]", ".", none, none, none},
      {"gsub", "abc-xyz", "[x-c]", ".", none, none, none},
      {"threads", "a b c", "%a", "", none, none, none},
      {"threads", "a=1, b=2", "(%w+)=(%w+)", "", none, none, none},
      {"threads", "abc", "()", "", none, none, none},
      {"threads", "abc", "[a", "", none, none, none},
      {"threads", "abc", "(()", "", none, none, none},
  };
  Comparison comparison;
  // more() is not asked here, so every row is checked however many differ.
  for (size_t i = 0; i < std::size(cases); ++i) comparison.check(cases[i], static_cast<int>(i));
}

// Where the answers differ on purpose: the stock library reads a position or a count as a
// 32-bit integer, so that 2^31 wraps around to a negative one. Here a number keeps its size:
// a start past the end finds nothing, and a count past the matches replaces them all.
TEST(LuaPatternNumbers, PositionsAndCountsPastThirtyTwoBitsKeepTheirSize) {
  // Cut to 32 bits, a start of 2^32 + 2 would be 2 and match "b", and a count of 2^32 + 1 would
  // replace a single "a". An empty pattern still matches just past the end, hence "4 3": start 4
  // and end 3.
  const std::pair<const char*, const char*> cases[] = {
      {"('abc'):find('b', 2 ^ 31)", "nil"},         {"('abc'):find('b', 2 ^ 63)", "nil"},
      {"('abc'):find('b', math.huge)", "nil"},      {"('abc'):find('b', -2 ^ 31)", "2 2"},
      {"('abc'):find('b', -math.huge)", "2 2"},     {"('abc'):match('.', 2 ^ 32 + 2)", "nil"},
      {"('abc'):find('', 2 ^ 31)", "4 3"},          {"('aaa'):gsub('a', 'b', 2 ^ 31)", "bbb 3"},
      {"('aaa'):gsub('a', 'b', 2 ^ 32 + 1)", "bbb 3"}, {"('aaa'):gsub('a', 'b', math.huge)", "bbb 3"},
      {"('aaa'):gsub('a', 'b', -2 ^ 31)", "aaa 0"},
  };
  LuaState lua;
  ASSERT_FALSE(lua.runString("function show(...) local t = {...} for i = 1, select('#', ...) do "
                             "t[i] = tostring(t[i]) end return table.concat(t, ' ') end")
                   .has_value());
  for (const auto& [expression, expected] : cases) {
    const auto error = lua.runString(std::string("shown = show(") + expression + ")");
    // Stops before shown is read, as it would still hold the answer of the row before.
    ASSERT_FALSE(error.has_value()) << expression << ": " << *error;
    EXPECT_EQ(lua.getGlobal("shown"), expected) << expression;
  }
}

}  // namespace
