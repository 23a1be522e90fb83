#include "game/ui/SaveNote.h"

#include "engine/CanvasGroup.h"
#include "engine/Scene.h"
#include "game/data/StorageManager.h"
#include "game/theme/Theme.h"
#include "game/ui/UICanvasSafeArea.h"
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
  }
  return {};
}

void StoreNotice::Update(float) {
  StorageManager* storage = StorageManager::GetInstance();
  std::string wanted = TextFor(storage->GetProblem(), storage->ShowsSavedData());
  if (wanted == shown) return;
  shown = wanted;
  if (text) text->SetText(shown);
  if (note) note->SetActive(!shown.empty());
}

SaveNote& BuildSaveNote(engine::GameObject& canvas) {
  engine::GameObject& root = widgets::AddFill(canvas, "SaveNoteLayer");
  auto& group = root.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;  // the game goes on under it
  engine::GameObject& safe = widgets::AddFill(root, "SafeArea");
  safe.AddComponent<UICanvasSafeArea>();
  engine::GameObject& note =
      widgets::AddAnchored(safe, "saveNote", {0.5f, 0}, {900, 130}, {0, t::TopBarHeight + 40});
  widgets::Fill(note, t::TextColor, t::ButtonRadius);
  engine::Text& noteText = widgets::AddLabel(note, "saveNoteText", {0, 0, 900, 130},
                                             Tr(Txt::SaveFailed), {t::BodySize, t::Card});
  note.SetActive(false);

  // At the foot, over the screen's lowest row but never taking its touches.
  engine::GameObject& notice =
      widgets::AddAnchored(safe, "storeNotice", {0.5f, 1}, {1000, 84}, {0, -12});
  widgets::Fill(notice, t::TextColor, t::ButtonRadius);
  engine::Text& noticeText =
      widgets::AddLabel(notice, "storeNoticeText", {24, 0, 952, 84}, "", {t::CaptionSize, t::Card});
  noticeText.wrap = true;
  notice.SetActive(false);
  auto& store = root.AddComponent<StoreNotice>();
  store.note = &notice;
  store.text = &noticeText;

  auto& component = root.AddComponent<SaveNote>();
  component.note = &note;
  component.text = &noteText;
  return component;
}

}  // namespace sudoku
