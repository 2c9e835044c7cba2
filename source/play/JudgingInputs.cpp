/*
 * Resolves the settings that affect judging one by one: a value present in the record wins,
 * otherwise the player's save or PlayState::songOffset supplies it. Live numbers pass through
 * ReplayData::asStored while recorded ones are returned as they are, so both sources yield the
 * same form.
 */
#include "play/JudgingInputs.h"

#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/game/FlxG.h"
#include "play/PlayState.h"

namespace {

const Dynamic& saved(const char* field) {
  static const Dynamic none;
  // The function returns a reference, so an unbound save needs a static value that outlives the
  // call.
  return FlxG::save.isBound() ? FlxG::save.get(field) : none;
}

}  // namespace

double JudgingInputs::offset() const {
  if (record_ && record_->offset) return *record_->offset;
  return ReplayData::asStored(dyn::toFloat(saved(SaveData::offset), 0));
}

double JudgingInputs::songOffset() const {
  if (record_ && record_->songOffset) return *record_->songOffset;
  return ReplayData::asStored(PlayState::songOffset);
}

double JudgingInputs::scrollSetting() const {
  if (record_ && record_->scrollSpeed) return *record_->scrollSpeed;
  return ReplayData::asStored(dyn::toFloat(saved(SaveData::scrollSpeed), 1));
}

bool JudgingInputs::downscroll() const {
  if (record_ && record_->downscroll) return *record_->downscroll;
  return dyn::toBool(saved(SaveData::downscroll));
}

// Each field is read before it is written, so `record` may be the one read from.
void JudgingInputs::writeTo(ReplayData& record) const {
  record.offset = offset();
  record.songOffset = songOffset();
  record.scrollSpeed = scrollSetting();
  record.downscroll = downscroll();
}
