/*
 * Shows a timed note when the storage's count of failed saves rises. BuildSaveNote creates the
 * note hidden and links it to the component. Update then polls the count each time it runs, shows
 * the note, counts its time down and hides it.
 */
#include "game/ui/SaveNote.h"

#include "engine/CanvasGroup.h"
#include "engine/Scene.h"
#include "game/data/StorageManager.h"
#include "game/theme/Theme.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/Widgets.h"

namespace sudoku {

namespace t = theme;

void SaveNote::Update(float dt) {
  const int failures = StorageManager::GetInstance()->FailedSaves();
  if (failures != seenFailures) {
    const bool more = failures > seenFailures;  // not after a fresh store
    // Stored on a drop too: going from 3 to 0 shows nothing, but a following 1 counts as a new
    // failure.
    seenFailures = failures;
    if (more) {
      left = ShowSeconds;  // a new refusal keeps the note up
      if (note) note->SetActive(true);
    }
  } else if (left > 0) {
    left -= dt;
    if (left <= 0 && note) note->SetActive(false);
  }
  if (left > 0) GetScene().RequestFrameIn(left);  // the note goes on time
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
  widgets::AddLabel(note, "saveNoteText", {0, 0, 900, 130}, SaveNote::Text, {t::BodySize, t::Card});
  note.SetActive(false);
  // Sits on the layer rather than on the note, so hiding the note leaves the component's own
  // object active.
  auto& component = root.AddComponent<SaveNote>();
  component.note = &note;
  return component;
}

}  // namespace sudoku
