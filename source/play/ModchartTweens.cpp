// The twelve script tweens: cameras and actors, each calling a script function when done.
#include <algorithm>

#include "engine/camera/FlxCamera.h"
#include "engine/display/FlxSprite.h"
#include "engine/tween/FlxEase.h"
#include "engine/tween/FlxTween.h"
#include "play/ModchartArguments.h"
#include "play/ModchartHost.h"
#include "play/ModchartRanges.h"

using namespace modchartargs;
using Args = LuaState::Arguments;

namespace {
// Sets the ease and leaves the other options at their defaults; startTween() adds the completion
// callback later.
TweenOptions eased(EaseFunction ease) {
  TweenOptions options;
  options.ease = std::move(ease);
  return options;
}
}  // namespace

// Checks the length and the end values, makes room in tweens_, then starts one tween that moves
// the properties together.
void ModchartHost::startTween(std::shared_ptr<FlxBasic> target,
                              const std::vector<std::pair<std::string, double>>& values, double time,
                              TweenOptions options, const std::optional<std::string>& onComplete,
                              const std::string& completionArgument) {
  // A time or target out of range (NaN and the infinities among them, which would write NaN
  // every frame and never end) makes no tween, as the setters leave such values alone.
  const auto length = ModchartRanges::accepted("time", time);
  // Holds the accepted ends, with alpha already clamped: an alpha of 3 is stored as 1.
  std::vector<std::pair<std::string, double>> ends;
  for (const auto& [property, value] : values)
    if (const auto end = ModchartRanges::accepted(property, value)) ends.emplace_back(property, *end);
  // One refused value makes ends shorter than values, so the whole tween is dropped. A good x with
  // an infinite y moves neither.
  if (!length || ends.size() != values.size()) return;
  // tweens_ holds weak references, so finished tweens leave expired entries behind. They are swept
  // out just when the list is full, before the limit is judged on what is left.
  if (tweens_.size() >= kMaxTweens) std::erase_if(tweens_, [](const auto& weak) { return weak.expired(); });
  if (tweens_.size() >= kMaxTweens)
    throw LuaScriptError("the script has " + std::to_string(kMaxTweens) + " tweens running already");
  if (onComplete && !onComplete->empty()) {
    // The callback can outlive the host, so it holds a weak handle and not `this`; the lock fails
    // once the host's self_ is gone.
    std::weak_ptr<ModchartHost*> host = self_;
    options.onComplete = [host, name = *onComplete, completionArgument](FlxTween&) {
      // A state closed mid-tween is never called.
      if (auto alive = host.lock()) (*alive)->call(name, {Dynamic(completionArgument)});
    };
  }
  tweens_.push_back(FlxTween::tween(std::move(target), ends, *length, std::move(options)));
}

// Registers six camera functions and six actor functions, which all end in startTween().
void ModchartHost::registerTweens() {
  auto& lua = state_;
  // Asks the stage when the script calls, not at registration, so the tween gets the camera in use
  // at that moment. The closures below copy this lambda because it is local to this method.
  auto camera = [this](bool hud) -> std::shared_ptr<FlxBasic> {
    FlxCamera& chosen = hud ? stage_->hudCamera() : stage_->gameCamera();
    return chosen.shared_from_this();
  };
  // Two passes with three names each: tweenCameraPos, tweenCameraAngle and tweenCameraZoom, then
  // the same for tweenHud.
  for (const bool hud : {false, true}) {
    const std::string prefix = hud ? "tweenHud" : "tweenCamera";
    lua.registerFunction(prefix + "Pos", [this, camera, hud](const Args& a) -> Dynamic {
      startTween(camera(hud), {{"x", whole(a, 0)}, {"y", whole(a, 1)}}, number(a, 2), eased(FlxEase::cubeIn),
                 name(a, 3), "camera");
      return nullptr;
    });
    lua.registerFunction(prefix + "Angle", [this, camera, hud](const Args& a) -> Dynamic {
      startTween(camera(hud), {{"angle", number(a, 0)}}, number(a, 1), eased(FlxEase::cubeIn), name(a, 2), "camera");
      return nullptr;
    });
    lua.registerFunction(prefix + "Zoom", [this, camera, hud](const Args& a) -> Dynamic {
      startTween(camera(hud), {{"zoom", number(a, 0)}}, number(a, 1), eased(FlxEase::cubeIn), name(a, 2), "camera");
      return nullptr;
    });
  }
  // Actor tweens resolve their actor once, now, and hand the id on as text.
  auto actorTween = [this](const std::string& function, auto values, EaseFunction ease, size_t timeAt) {
    // timeAt is the position of the time argument, and the completion function's name follows it.
    // For tweenPos the arguments are id, x, y, time, name, so timeAt is 3 and the name is argument
    // 4.
    state_.registerFunction(function, [this, values, ease, timeAt](const Args& a) -> Dynamic {
      const auto id = name(a, 0);
      startTween(actor(id), values(a), number(a, timeAt), eased(ease), name(a, timeAt + 1), id.value_or(""));
      return nullptr;
    });
  };
  using Values = std::vector<std::pair<std::string, double>>;
  actorTween("tweenPos", [](const Args& a) { return Values{{"x", whole(a, 1)}, {"y", whole(a, 2)}}; },
             FlxEase::cubeIn, 3);
  actorTween("tweenPosXAngle", [](const Args& a) { return Values{{"x", whole(a, 1)}, {"angle", number(a, 2)}}; },
             FlxEase::cubeIn, 3);
  actorTween("tweenPosYAngle", [](const Args& a) { return Values{{"y", whole(a, 1)}, {"angle", number(a, 2)}}; },
             FlxEase::cubeIn, 3);
  actorTween("tweenAngle", [](const Args& a) { return Values{{"angle", whole(a, 1)}}; }, FlxEase::cubeIn, 2);
  actorTween("tweenFadeIn", [](const Args& a) { return Values{{"alpha", whole(a, 1)}}; }, FlxEase::circIn, 2);
  actorTween("tweenFadeOut", [](const Args& a) { return Values{{"alpha", whole(a, 1)}}; }, FlxEase::circOut, 2);
}
