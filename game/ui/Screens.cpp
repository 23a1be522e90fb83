/*
 * Holds one constant table of screens and dialogs that both the building and the name lookup read.
 * BuildScreens walks it once per build time, and the two ToName overloads search it by kind.
 */
#include "game/ui/Screens.h"

#include <array>

#include "game/ui/PausePanel.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/UIHelpForm.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/UIMainForm.h"
#include "game/ui/UISettingForm.h"

namespace sudoku {

namespace {

// Drops the layout function's return value, so builders with different return types all fit the
// table's plain function pointer.
template <auto Layout>
void Build(engine::GameObject& canvas) {
  Layout(canvas);
}

using enum BuildTime;

// Entries for the first frame stand before the later ones, so building in two passes still follows
// the list's order.
constexpr std::array kScreens{
    Screen{FormType::UIForm_Main, "UIForm_Main", FirstFrame, Build<BuildMainForm>},
    Screen{FormType::UIForm_Setting, "UIForm_Setting", FirstFrame, Build<BuildSettingForm>},
    Screen{FormType::UIForm_Help, "UIForm_Help", FirstFrame, Build<BuildHelpForm>},
    Screen{FormType::UIForm_Core, "UIForm_Core", AfterFirstFrame, Build<BuildCoreForm>},
    Screen{TipType::UITip_Pause, "UITip_Pause", AfterFirstFrame, Build<BuildPausePanel>},
    Screen{TipType::UITip_Finish, "UITip_Finish", AfterFirstFrame, Build<BuildFinishForm>},
    Screen{TipType::UITip_Failed, "UITip_Failed", AfterFirstFrame, Build<BuildFailForm>},
    Screen{TipType::UITip_Loading, "UITip_Loading", AfterFirstFrame, Build<BuildLoadingPanel>},
};

// The held type is compared as well as the value, so a form and a tip with equal numbers are not
// confused.
template <typename Kind>
std::string_view NameOf(Kind kind) {
  for (const Screen& screen : kScreens)
    if (const Kind* k = std::get_if<Kind>(&screen.kind); k && *k == kind) return screen.name;
  return {};
}

}  // namespace

std::span<const Screen> ScreenList() {
  return kScreens;
}

void BuildScreens(engine::GameObject& canvas, BuildTime when) {
  for (const Screen& screen : kScreens)
    if (screen.when == when) screen.build(canvas);
}

std::string_view ToName(FormType type) {
  return NameOf(type);
}

std::string_view ToName(TipType type) {
  return NameOf(type);
}

}  // namespace sudoku
