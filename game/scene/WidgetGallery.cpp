/*
 * Builds the showcase scene in one pass: a canvas, a safe-area layer, a centred 1080 by 1920
 * column of hand-placed cards, and a dialog that starts hidden above them. Positions are literal
 * rectangles relative to the parent, so moving a card carries its contents along. Later behaviour
 * comes from listeners: a cell plays its clip, the load button runs the FillBar coroutine, and the
 * open button shows GalleryDialog. The listeners hold raw pointers or references to components, so
 * those targets have to live as long as the buttons that use them.
 */
#include "game/scene/WidgetGallery.h"

#include <string>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/LayoutGroup.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "game/theme/Theme.h"
#include "game/ui/ButtonScale.h"
#include "game/ui/UICanvasSafeArea.h"
#include "game/ui/UICanvasScaler.h"
#include "game/ui/UITipBase.h"
#include "game/ui/Widgets.h"

namespace sudoku {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
namespace w = widgets;

constexpr Color kBackground = theme::Background;
constexpr Color kCard = theme::Card;
constexpr Color kPrimary = theme::Primary;
constexpr Color kText = theme::TextColor;
constexpr Color kSecondary = theme::SecondaryText;
constexpr Color kSelected = theme::Selected;
constexpr Color kRelated = theme::Related;
constexpr Color kLine = theme::ThinLine;

// A rounded button with a bold label filling it, named "Text", in the look's press feedback.
engine::Button& LabelButton(GameObject& parent, const std::string& name, Rect rect,
                            const std::string& text, Color background = kPrimary,
                            Color textColor = Color::White(), float textSize = 54) {
  GameObject& o = w::AddAt(parent, name, rect);
  engine::Button& button = w::MakeButton(o, background, 28);
  w::Label(w::AddFill(o, "Text"), text, {textSize, textColor, true});
  return button;
}

// The gallery's dialog: a dim layer over the screen and a card that scales in and out.
class GalleryDialog : public UITipBase {
 public:
  void Build() {
    GameObject& o = Object();
    o.AddComponent<engine::Image>(theme::Dim);
    GameObject& card = w::AddAt(o, "Card", {90, 660, 900, 600});
    // The rectangle above is already central in the 1080 by 1920 design: (1080 - 900) / 2 = 90 and
    // (1920 - 600) / 2 = 660. Pivot and anchor of one half keep the card central when the screen
    // has other proportions.
    card.Transform().pivot = {0.5f, 0.5f};
    card.Transform().Place({0.5f, 0.5f}, {900, 600});  // centred on any screen
    card.AddComponent<engine::Image>(kCard, 36);
    w::AddLabel(card, "Title", {0, 60, 900, 90}, "对话框", {60, kText, true});
    w::AddLabel(card, "Body", {80, 170, 740, 200},
                "打开 0.2 秒：透明度与缩放一起缓出；关闭 0.15 秒，动画结束时对话框变为透明。",
                {44, kSecondary})
        .wrap = true;
    auto& close = LabelButton(card, "closeBtn", {150, 420, 600, 150}, "关闭");
    close.onClick.AddListener([this] { Hide(); });
    AddDefaultStates(*animator, "Card");
    // The dialog starts closed. Zero alpha hides it, and turning off raycast blocking lets taps
    // through to the gallery; otherwise the invisible dim layer, which fills the canvas, would
    // catch them.
    canvasGroup->alpha = 0;
    canvasGroup->blocksRaycasts = false;
  }
};

// A cell that flashes light red when tapped ("show"), like a conflict on the board.
void AddFlashCell(GameObject& parent, int index, Rect rect) {
  GameObject& cell = w::AddAt(parent, "Cell_" + std::to_string(index) + "_0", rect);
  auto& bg = cell.AddComponent<engine::Image>(index == 1 ? kSelected : kRelated);
  w::AddLabel(cell, "Number", {0, 0, rect.w, rect.h}, std::to_string(index + 1),
              {76, index == 1 ? kPrimary : kText});
  if (index == 1) w::Paint(w::AddFill(cell, "Outline"), kPrimary).outlineWidth = 6;
  auto& animator = cell.AddComponent<engine::Animator>();
  engine::AnimationClip flash;
  flash.length = 0.4f;
  engine::AnimationTrack pulse;
  pulse.property = engine::AnimationTrack::Property::Color;
  pulse.ease = engine::Ease::InOutQuad;
  // The first and last keys copy the cell's colour as it is now, so the flash peaks at 0.2 s and
  // is back to normal at 0.4 s, the clip's length. A cell recoloured later would still flash from
  // and to the old colour.
  pulse.keys = {{0, bg.color}, {0.2f, theme::ConflictFlash}, {0.4f, bg.color}};
  flash.tracks = {pulse};
  animator.AddState("show", flash);
  auto& button = cell.AddComponent<engine::Button>();
  // White as a tint leaves a colour unchanged, so pressing does not darken the cell while the
  // flash animates it.
  button.pressedTint = Color::White();
  engine::Animator* a = &animator;
  button.onClick.AddListener([a] { a->Play("show", 0, 0); });
}

// Animates the progress bar from empty to full over a second, as the loading dialog does.
engine::Routine FillBar(engine::Slider* slider, engine::Text* label) {
  // Takes 61 steps, from 0/60 to 60/60, one per frame, so the duration follows the frame rate:
  // about a second at 60 frames a second.
  for (int i = 0; i <= 60; ++i) {
    slider->SetValue(i / 60.0f);
    // The dots change every 15 steps: i = 0 to 14 gives none, 15 to 29 one, 30 to 44 two and 45 to
    // 59 three. At i = 60, 4 % 4 is 0, so the finished bar has no dots.
    label->text = "数独加载中" + std::string(static_cast<std::size_t>(i / 15 % 4), '.');
    co_await engine::NextFrame();
  }
}

}  // namespace

void BuildWidgetGallery(engine::Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<UICanvasScaler>();
  canvas.AddComponent<engine::Image>(kBackground).raycastTarget = false;
  GameObject& safeArea = w::AddFill(canvas, "Gallery");
  safeArea.AddComponent<UICanvasSafeArea>();
  // One phone-wide column, centred on wide screens; spare width is margin.
  GameObject& safe = safeArea.AddChild("Column");
  safe.Transform().pivot = {0.5f, 0};
  safe.Transform().Place({0.5f, 0}, {1080, 1920});

  w::AddLabel(safe, "title", {0, 30, 1080, 100}, "控件一览", {54, kText, true});

  // Texts and images.
  GameObject& card1 = w::AddAt(safe, "Texts", {30, 150, 1020, 330});
  w::Paint(card1, kCard, 36, true);
  w::AddLabel(card1, "Left", {40, 20, 600, 70}, "左对齐 Left 40",
              {40, kText, false, engine::TextAnchor::MiddleLeft});
  w::AddLabel(card1, "Secondary", {40, 90, 600, 60}, "次要文字 30",
              {30, kSecondary, false, engine::TextAnchor::MiddleLeft});
  w::AddLabel(card1, "Wrapped", {40, 160, 620, 150},
              "自动换行：文字只在内容或样式改变时栅格化一次，颜色与透明度只是着色。",
              {34, kText, false, engine::TextAnchor::UpperLeft})
      .wrap = true;
  w::Paint(w::AddAt(card1, "Rounded", {700, 30, 130, 130}), kPrimary, 28, true);
  w::Paint(w::AddAt(card1, "Outline", {850, 30, 130, 130}), kPrimary, 28, true).outlineWidth = 6;
  w::Paint(w::AddAt(card1, "Icon", {700, 180, 130, 130}), Color::White(), 0, true).sprite =
      "Gallery/bulb.svg";
  w::Paint(w::AddAt(card1, "Badge", {850, 200, 130, 90}), theme::Badge, 45, true);
  w::AddLabel(card1, "BadgeText", {850, 200, 130, 90}, "广告", {36, Color::White(), true});

  // Buttons.
  GameObject& card2 = w::AddAt(safe, "Buttons", {30, 510, 1020, 210});
  w::Paint(card2, kCard, 36, true);
  LabelButton(card2, "startBtn", {30, 30, 600, 150}, "开始游戏");
  auto& disabled = LabelButton(card2, "disabledBtn", {660, 30, 330, 150}, "不可用");
  disabled.interactable = false;
  disabled.GetComponent<ButtonScale>()->SetEnabled(false);  // a button that takes no press

  // Toggles: three tabs in a group and an on/off switch.
  GameObject& card3 = w::AddAt(safe, "Toggles", {30, 750, 1020, 210});
  w::Paint(card3, kCard, 36, true);
  GameObject& tabs = w::AddAt(card3, "Tabs", {30, 30, 630, 150});
  auto& group = tabs.AddComponent<engine::ToggleGroup>();
  const char* names[] = {"新手", "简单", "中级"};
  for (int i = 0; i < 3; ++i) {
    GameObject& tab =
        w::AddAt(tabs, std::string("Tab_") + std::to_string(i), {i * 210.f, 0, 200, 150});
    w::Paint(tab, kRelated, 28, true);
    GameObject& on = w::AddFill(tab, "On");
    w::Paint(on, kPrimary, 28);
    w::AddLabel(tab, "Text", {0, 0, 200, 150}, names[i], {44, kText});
    auto& toggle = tab.AddComponent<engine::Toggle>();
    toggle.graphic = &on;
    // The first tab is switched on before it joins the group, so the group starts with one choice
    // made. No notification is sent here, which is why paint is also called by hand below.
    toggle.SetIsOnWithoutNotify(i == 0);
    toggle.SetGroup(&group);
    engine::Text* text = tab.Find("Text")->GetComponent<engine::Text>();
    // The text pointer is captured by value because the listener outlives this loop pass; a
    // reference to the local pointer would dangle once the pass ends.
    auto paint = [text](bool isOn) { text->color = isOn ? Color::White() : kText; };
    paint(i == 0);
    toggle.onValueChanged.AddListener(paint);
  }
  GameObject& sw = w::AddAt(card3, "Setting_sounds", {700, 45, 290, 120});
  w::AddLabel(sw, "Text", {0, 0, 130, 120}, "声音", {44, kText});
  GameObject& track = w::AddAt(sw, "Switch", {150, 25, 140, 70});
  w::Paint(track, kLine, 35, true);
  GameObject& onTrack = w::AddFill(track, "On");
  w::Paint(onTrack, kPrimary, 35);
  // The knob keeps a margin of 6 inside the 140 by 70 track: 76 + 58 + 6 = 140 across and 6 + 58 +
  // 6 = 70 down. Radius 29 is half its size, which makes it a circle.
  w::Paint(w::AddAt(onTrack, "Knob", {76, 6, 58, 58}), Color::White(), 29);
  auto& soundToggle = track.AddComponent<engine::Toggle>();
  soundToggle.graphic = &onTrack;
  soundToggle.SetIsOnWithoutNotify(true);

  // Progress bar and cell flash.
  GameObject& card4 = w::AddAt(safe, "Motion", {30, 990, 1020, 250});
  w::Paint(card4, kCard, 36, true);
  GameObject& bar = w::AddAt(card4, "Progress", {30, 40, 600, 36});
  w::Paint(bar, kRelated, 18, true);
  GameObject& fill = w::AddFill(bar, "Fill");
  w::Paint(fill, kPrimary, 18, true);
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  slider.SetValueWithoutNotify(0.6f);
  auto& loadingText = w::AddLabel(card4, "desc", {30, 86, 600, 50}, "数独加载中",
                                  {40, kSecondary, false, engine::TextAnchor::MiddleLeft});
  auto& load =
      LabelButton(card4, "loadBtn", {660, 30, 330, 120}, "加载", kPrimary, Color::White(), 44);
  engine::Component* host = &load;
  // slider and loadingText are themselves references, so capturing them by reference binds to the
  // components in the scene, not to locals of this function, and stays valid after it returns.
  load.onClick.AddListener([host, &slider, &loadingText] {
    // A second tap during loading ends the earlier run first; otherwise two FillBar routines would
    // write different values to the same bar in turn.
    host->StopAllRoutines();
    host->StartRoutine(FillBar(&slider, &loadingText));
  });
  GameObject& cells = w::AddAt(card4, "Cells", {30, 150, 600, 80});
  for (int i = 0; i < 3; ++i) AddFlashCell(cells, i, {i * 120.f, 0, 110, 90});
  w::AddLabel(card4, "hint", {420, 155, 580, 80}, "点格子看冲突闪烁",
              {30, kSecondary, false, engine::TextAnchor::MiddleLeft});

  // A calendar grid (six rows of seven) and a list.
  GameObject& card5 = w::AddAt(safe, "Calendar", {30, 1270, 640, 460});
  w::Paint(card5, kCard, 36, true);
  w::AddLabel(card5, "calendarTitle", {0, 10, 640, 70}, "2024年1月", {40, kText, true});
  GameObject& days = w::AddAt(card5, "Days", {26, 80, 588, 370});
  auto& grid = days.AddComponent<engine::GridLayoutGroup>();
  // Seven columns of 84 fill the 588 width of Days exactly, and six rows of 61 take 366 of its 370
  // height.
  grid.cellSize = {84, 61};
  grid.columns = 7;
  for (int i = 0; i < 42; ++i) {
    GameObject& day = days.AddChild("Day_" + std::to_string(i));
    // date counts from zero and the number subtracted is the count of blank cells before the 1st.
    // Here i = 0 shows "1", i = 30 shows "31", and cells 31 to 41 stay empty. A month starting on
    // a Thursday would subtract 3, giving negative dates at first, which inMonth rejects.
    int date = i - 0;  // January 2024 starts on a Monday
    bool inMonth = date >= 0 && date < 31;
    // Weeks start on Monday, so columns 5 and 6 are Saturday and Sunday and take the secondary
    // colour.
    auto& t = w::Label(w::AddFill(day, "Text"), inMonth ? std::to_string(date + 1) : "",
                       {32, i % 7 >= 5 ? kSecondary : kText});
    if (date == 9) {
      w::Paint(day, kPrimary, 30, true);
      t.color = Color::White();
    }
  }
  GameObject& card6 = w::AddAt(safe, "Records", {690, 1270, 360, 460});
  w::Paint(card6, kCard, 36, true);
  GameObject& list = w::AddAt(card6, "List", {0, 20, 360, 420});
  auto& vertical = list.AddComponent<engine::VerticalLayoutGroup>();
  // Five rows of 70 with four gaps of 8 need 382 of the list's 420 height. Side padding of 24
  // leaves 360 - 48 = 312, the row width used below.
  vertical.spacing = 8;
  vertical.padding = {24, 24, 0, 0};
  const char* rows[][2] = {{"游戏局数", "12"},
                           {"胜利局数", "9"},
                           {"胜率", "75.00%"},
                           {"最短耗时", "03:12"},
                           {"连胜场数", "4"}};
  for (auto& row : rows) {
    GameObject& r = w::AddAt(list, std::string("Row_") + row[0], {0, 0, 312, 70});
    w::AddLabel(r, "Name", {0, 0, 200, 70}, row[0],
                {32, kSecondary, false, engine::TextAnchor::MiddleLeft});
    w::AddLabel(r, "Value", {180, 0, 132, 70}, row[1],
                {36, kText, true, engine::TextAnchor::MiddleRight});
  }

  // The dialog, over everything.
  auto& open = LabelButton(safe, "openDialogBtn", {240, 1760, 600, 130}, "打开对话框");
  // The dialog is a child of the canvas, not of the safe area, so its dim layer also covers the
  // margins. It is added after the gallery in order to lie above it.
  GameObject& dialogObject = w::AddFill(canvas, "Dialog");
  auto& dialog = dialogObject.AddComponent<GalleryDialog>();
  dialog.tipType = TipType::UITip_Pause;
  dialog.Build();
  open.onClick.AddListener([&dialog] { dialog.Show(); });
}

}  // namespace sudoku
