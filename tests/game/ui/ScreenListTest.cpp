/*
 * Holds the built scene to the screen list: which forms and tips exist, when they are built, in
 * what order they lie under the canvas and what they are called. The tests launch the scene and
 * run one frame, because part of the list is built only after the first frame. They then compare
 * the UI manager's registered forms and tips, the canvas children and the automation dump with the
 * list's entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "game/ui/PausePanel.h"
#include "game/ui/Screens.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIFormBase.h"
#include "game/ui/UITipBase.h"
#include "tests/game/ui/GameSceneFixture.h"

namespace scene_test {
namespace {

class ScreenListTest : public GameSceneTest {
 protected:
  // The index under the canvas of the object holding the one form or tip of the entry's kind.
  int PlaceOf(const Screen& screen) {
    // An entry's kind holds either a form type or a tip type, and each is looked up in its own
    // manager list. A missing or duplicate screen is reported here and yields -1, which also fails
    // the caller's order check.
    std::vector<engine::Component*> found;
    if (const FormType* form = std::get_if<FormType>(&screen.kind)) {
      for (UIFormBase* f : UIManager::GetInstance()->formList)
        if (f->formType == *form) found.push_back(f);
    } else {
      for (UITipBase* t : UIManager::GetInstance()->tipList)
        if (t->tipType == std::get<TipType>(screen.kind)) found.push_back(t);
    }
    EXPECT_EQ(found.size(), 1u) << screen.name;
    return found.size() == 1 ? IndexUnderCanvas(found[0]->Object()) : -1;
  }
  // Looks at direct children only; an object nested deeper gives -1.
  int IndexUnderCanvas(const engine::GameObject& object) {
    engine::GameObject* canvas = app->GetScene().Find("Canvas");
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
      if (&canvas->Child(i) == &object) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(ScreenListTest, EachListedScreenIsBuiltOnceUnderItsKindInTheListsOrder) {
  Launch();
  std::size_t firstFrame = 0;
  // The comparison adds 1 for an entry built for the first frame and 0 for the others.
  for (const Screen& screen : ScreenList()) firstFrame += screen.when == BuildTime::FirstFrame;
  EXPECT_EQ(UIManager::GetInstance()->formList.size() + UIManager::GetInstance()->tipList.size(),
            firstFrame);
  Frames(1);  // the rest once the first frame is out
  // Below any valid index, so a first screen at index 0 passes while a lookup that failed with -1
  // does not.
  int last = -1;
  std::set<std::string_view> names;
  for (const Screen& screen : ScreenList()) {
    const int place = PlaceOf(screen);
    // Later siblings are drawn over earlier ones, so rising indices mean the list's order is the
    // drawing order. Gaps are allowed: other objects may sit between two screens.
    EXPECT_GT(place, last) << screen.name << " is drawn under an earlier one";
    last = place;
    EXPECT_TRUE(names.insert(screen.name).second) << screen.name;
  }
  EXPECT_EQ(UIManager::GetInstance()->formList.size() + UIManager::GetInstance()->tipList.size(),
            ScreenList().size());
}

TEST_F(ScreenListTest, DumpNamesTheShownFormAndEachKindByTheList) {
  Launch();
  Frames(1);
  for (const Screen& screen : ScreenList()) {
    if (const FormType* form = std::get_if<FormType>(&screen.kind)) {
      EXPECT_EQ(ToName(*form), screen.name);
      // Forms are shown one after another, and the dump must name the current one; tips are
      // checked by name alone.
      UIManager::GetInstance()->Show(*form);
      Frames(1);
      EXPECT_EQ(Dump()["form"], screen.name);
    } else {
      EXPECT_EQ(ToName(std::get<TipType>(screen.kind)), screen.name);
    }
  }
  // A value outside the enum gives an empty name.
  EXPECT_EQ(ToName(static_cast<FormType>(99)), "");
  EXPECT_EQ(ToName(static_cast<TipType>(99)), "");
}

TEST_F(ScreenListTest, TheGameScreenHasItsPauseDialogAndTheFailDialogItsOwnPickerOverIt) {
  Launch();
  Frames(1);
  UICoreForm* core = nullptr;
  for (UIFormBase* form : UIManager::GetInstance()->formList)
    if (form->formType == FormType::UIForm_Core) core = dynamic_cast<UICoreForm*>(form);
  ASSERT_NE(core, nullptr);
  ASSERT_NE(core->pausePanel, nullptr);
  EXPECT_EQ(core->pausePanel->tipType, TipType::UITip_Pause);
  engine::GameObject* picker = Find("FailLevelPanel");
  ASSERT_NE(picker, nullptr);
  // Exactly one place after the fail form: the picker is drawn directly over it, with nothing
  // between them.
  EXPECT_EQ(IndexUnderCanvas(*picker), IndexUnderCanvas(*Find("UIFailForm")) + 1);
}

}  // namespace
}  // namespace scene_test
