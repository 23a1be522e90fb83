#include "game/ui/SaveNote.h"

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "game/data/StorageManager.h"
#include "game/theme/Theme.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"
#include "model/text/Texts.h"

namespace sudoku {

namespace t = theme;

void SaveNote::Update(float dt) {
  const int failures = StorageManager::GetInstance()->FailedSaves();
  if (failures != seenFailures) {
    const bool more = failures > seenFailures;  // not after a fresh store
    seenFailures = failures;
    if (more) {
      left = ShowSeconds;  // a new refusal keeps the note up
      if (text)
        text->SetText(
            Tr(StorageManager::GetInstance()->GetProblem() == engine::PreferenceStore::Problem::None
                   ? Txt::SaveFailed
                   : Txt::SaveRefused));
      if (note) note->SetActive(true);
    }
  } else if (left > 0) {
    left -= dt;
    if (left <= 0 && note) note->SetActive(false);
  }
  if (left > 0) GetScene().RequestFrameIn(left);  // the note goes on time
}

std::string StoreNotice::TextFor(engine::PreferenceStore::Problem problem, bool showsSaved) {
  using P = engine::PreferenceStore::Problem;
  // What is shown stays playable either way; the note says only what the player loses.
  (void)showsSaved;
  switch (problem) {
    case P::None:
      return {};
    case P::InUse:
      return Tr(Txt::StoreInUse);
    case P::Locked:
      return Tr(Txt::StoreLocked);
    case P::ReadOnly:
      return Tr(Txt::StoreReadOnly);
    case P::DiskFull:
      return Tr(Txt::StoreDiskFull);
    case P::PathTooLong:
      return Tr(Txt::StorePathTooLong);
    case P::NotAFolder:
      return Tr(Txt::StoreNotAFolder);
    case P::Unopenable:
      return Tr(Txt::StoreUnopenable);
    case P::OtherTab:
      return Tr(Txt::StoreOtherTab);
    case P::MovedAway:
      return Tr(Txt::StoreMovedAway);
  }
  return {};
}

void StoreNotice::Update(float) {
  StorageManager* storage = StorageManager::GetInstance();
  const engine::PreferenceStore::Problem problem = storage->GetProblem();
  // Only a tab that another one keeps from saving can move play here, from the main screen
  // (over a board the button would cover keys).
  if (takeOver) {
    std::optional<FormType> form = UIManager::GetInstance()->Shown();
    const bool offer = problem == engine::PreferenceStore::Problem::OtherTab &&
                       (!form || *form == FormType::UIForm_Main);
    if (takeOver->ActiveSelf() != offer) takeOver->SetActive(offer);
  }
  std::string wanted = TextFor(problem, storage->ShowsSavedData());
  if (wanted == shown) return;
  shown = wanted;
  if (text) text->SetText(shown);
  if (note) note->SetActive(!shown.empty());
}

SaveNote& BuildSaveNote(engine::GameObject& canvas) {
  engine::GameObject& notes = widgets::AddFill(canvas, "NotesLayer");
  engine::GameObject& root = widgets::AddFill(notes, "SaveNoteLayer");
  auto& group = root.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;  // the game goes on under it
  engine::GameObject& safe = widgets::AddFill(root, "SafeArea");
  safe.AddComponent<UICanvasSafeArea>();
  engine::GameObject& note =
      widgets::AddAnchored(safe, "saveNote", {0.5f, 0}, {900, 130}, {0, t::TopBarHeight + 40});
  widgets::Paint(note, t::TextColor, t::ButtonRadius);
  engine::Text& noteText = widgets::AddLabel(note, "saveNoteText", {0, 0, 900, 130},
                                             Tr(Txt::SaveFailed), {t::BodySize, t::Card});
  note.SetActive(false);

  // At the foot, over the screen's lowest row: only its button (a browser tab's "play here")
  // takes touches, the strip itself lets them through.
  engine::GameObject& noticeLayer = widgets::AddFill(notes, "StoreNoticeLayer");
  engine::GameObject& noticeSafe = widgets::AddFill(noticeLayer, "SafeArea");
  noticeSafe.AddComponent<UICanvasSafeArea>();
  engine::GameObject& notice =
      widgets::AddAnchored(noticeSafe, "storeNotice", {0.5f, 1}, {1000, 84}, {0, -12});
  widgets::Paint(notice, t::TextColor, t::ButtonRadius);
  engine::Text& noticeText =
      widgets::AddLabel(notice, "storeNoticeText", {24, 0, 952, 84}, "", {t::CaptionSize, t::Card});
  noticeText.wrap = true;
  engine::GameObject& takeOver =
      widgets::AddAnchored(noticeSafe, "takeOverBtn", {0.5f, 1}, {600, 144}, {0, -120});
  engine::Button& button = widgets::MakeButton(takeOver, t::Primary, t::ButtonRadius);
  widgets::AddLabel(takeOver, "takeOverText", {0, 0, 600, 144}, Tr(Txt::StoreTakeOver),
                    {t::BodySize, t::OnPrimary, true});
  button.onClick.AddListener([] { engine::HostTakeStore(); });
  takeOver.SetActive(false);
  notice.SetActive(false);
  auto& store = notes.AddComponent<StoreNotice>();
  store.note = &notice;
  store.text = &noticeText;
  store.takeOver = &takeOver;

  auto& component = notes.AddComponent<SaveNote>();
  component.note = &note;
  component.text = &noteText;
  return component;
}

}  // namespace sudoku
