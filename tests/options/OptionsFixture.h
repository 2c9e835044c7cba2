#pragma once
// A private save home with the default settings, player one's controls and a bottom line
// that the value items can write to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/PlayerSettings.h"
#include "core/SaveData.h"
#include "core/TyvoEngineData.h"
#include "engine/game/FlxG.h"
#include "engine/save/FlxSave.h"
#include "engine/text/FlxText.h"
#include "options/OptionsMenu.h"

namespace optionstest {

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-options-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    if (const char* old = std::getenv("ZV_DATA_HOME")) oldHome_ = old;
    setenv("ZV_DATA_HOME", home_.c_str(), 1);
    FlxSave::closeAll();
    ASSERT_TRUE(FlxG::save.bind(SaveData::slotName, SaveData::companyPath));
    TyvoEngineData::initSave();
    PlayerSettings::init();
    OptionsMenu::versionShit = std::make_shared<FlxText>();
  }
  void TearDown() override {
    OptionsMenu::versionShit = nullptr;
    FlxSave::closeAll();
    if (oldHome_) setenv("ZV_DATA_HOME", oldHome_->c_str(), 1);
    else unsetenv("ZV_DATA_HOME");
    std::filesystem::remove_all(home_);
  }
  static std::string bottomLine() { return OptionsMenu::versionShit->text(); }
  // What the next start-up keeps of the record.
  static void restart() { TyvoEngineData::initSave(); }

  std::filesystem::path home_;
  std::optional<std::string> oldHome_;
};

}  // namespace optionstest
