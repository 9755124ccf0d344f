/*
 * Builds the skins window and the start screen button that leads to it, and returns pointers to
 * the parts in a SkinsUi for other code to drive. The window is built whole but left hidden, with
 * empty pages: each tab carries its pages and a cell template, and cells made from that template
 * are to be put under a page. There CellGrid gives them their places. A cell is a common frame
 * plus ball or gun pictures, and its SkinItem holds the parts that change with the skin's state.
 * Order of creation matters throughout, since later siblings are drawn over earlier ones.
 */
#include "scenes/skins_ui.h"

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/chain/ball_values.h"
#include "game/chain/game_config.h"
#include "game/skins/skin_item.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

// Anchors run from (0, 0) at the bottom left to (1, 1) at the top right, so an offset down from a
// top anchor is negative.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Color kBadge = Color::Hex(0xff4d5e);
constexpr Color kLauncherBase = Color::Hex(0x27305a);  // as the launcher on the field
constexpr Color kBarrel = Color::Hex(0x4a5a99);
constexpr Color kRim = Color::Hex(0x9fb2ff, 0.85f);

// The grid: three columns, two rows of square cells.
constexpr int kColumns = 3;
constexpr float kCell = 268;
constexpr float kGap = 36;
// 3 x 268 + 2 x 36 = 876 wide; the height below is 2 x 268 + 36 = 572. The viewport, page step,
// arrows and dots are all derived from these two.
constexpr float kGridWidth = kColumns * kCell + (kColumns - 1) * kGap;
constexpr float kGridHeight = 2 * kCell + kGap;
constexpr float kGridTop = -310;  // in the panel, under the tabs

// A red dot at a button's corner: something can be bought.
engine::GameObject* Badge(engine::World& w, engine::Transform& parent, float size) {
    // Moved out past the corner by a quarter of its size, 11 units for a badge of 44.
    engine::Image* dot =
        ui::Fill(w, "Badge", parent,
                 Place::At(kTopRight, {size * 0.25f, size * 0.25f}, {size, size}), kBadge);
    dot->sprite = engine::Sprite("circle");
    // The badge takes no touches, so a tap on it still reaches the button below.
    dot->raycastTarget = false;
    engine::Image* shine =
        ui::Fill(w, "Shine", dot->transform(), Place::Centre({0, 0}, {size * 0.36f, size * 0.36f}),
                 Color::White());
    shine->sprite = engine::Sprite("circle");
    shine->raycastTarget = false;
    // Starts hidden; the returned object is what the owner switches on and off.
    dot->gameObject().SetActive(false);
    return &dot->gameObject();
}

// A padlock drawn by the game: a rounded body under a ring shackle.
void LockIcon(engine::World& w, engine::Transform& parent, float size, engine::GameObject** out) {
    // The lock hangs from the parent's bottom right corner, 10 units in. The pivot set below is
    // that same corner, so another size grows inwards and not out of the cell.
    engine::RectTransform* lock =
        ui::Node(w, "Lock", parent, Place::At({1, 0}, {-10, 10}, {size, size}));
    lock->pivot = {1, 0};
    engine::Image* shackle =
        ui::Fill(w, "Shackle", lock->transform(),
                 Place::At(kTop, {0, 0}, {size * 0.62f, size * 0.62f}), Color::Hex(0xd8def5));
    shackle->sprite = engine::Sprite("ring");
    shackle->raycastTarget = false;
    // Made after the shackle so that it covers the ring's foot. The heights, 0.6 and 0.62 of the
    // size, add up to more than 1, which gives the overlap.
    engine::Image* body = ui::Panel(w, "Body", lock->transform(),
                                    Place::At({0.5f, 0}, {0, 0}, {size * 0.86f, size * 0.6f}),
                                    Color::Hex(0xd8def5), size * 0.14f);
    body->raycastTarget = false;
    engine::Image* hole =
        ui::Fill(w, "Hole", body->transform(), Place::Centre({0, 0}, {size * 0.16f, size * 0.24f}),
                 Color::Hex(0x2a3156));
    hole->sprite = engine::Sprite("rounded");
    hole->raycastTarget = false;
    *out = &lock->gameObject();
}

// The frame of a cell and the parts every cell has: the veil and lock of a locked skin, and
// the worn skin's outline with its check.
struct CellFrame {
    // Plain pointers into objects just created; the frame owns nothing and serves to pass them to
    // the cell builders.
    engine::GameObject* root;
    engine::Transform* art;  // where the skin's pictures go
    game::SkinItem* item;
};
// Size is set here but position is not: CellGrid sets the anchors, pivot and place once the cell
// is under a page.
CellFrame MakeCellFrame(engine::World& w) {
    engine::GameObject* root = w.CreateObject("Skin Cell");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {kCell, kCell};
    engine::Image* face = ui::Panel(w, "Face", root->transform(), Place::Fill(),
                                    Palette::PanelInset, 36, Color(1, 1, 1, 0.08f));
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic.Reset(face);
    auto* item = root->AddComponent<game::SkinItem>();
    // The tap goes to the cell's own SkinItem, which is also the connection's owner.
    button->onClick.Connect(item, [item] { item->Click(); });
    // Made before the veil and the lock, so pictures that the builders add to it later still lie
    // under both.
    engine::RectTransform* art = ui::Node(w, "Art", root->transform(), Place::Fill());
    engine::Image* veil =
        ui::Panel(w, "Locked", root->transform(), Place::Fill(), Color::Hex(0x0b0f1e, 0.55f), 36);
    // Lets taps through to the button, so a locked cell can be tapped too.
    veil->raycastTarget = false;
    veil->shadowColor = Color::Clear();
    item->inactiveBackground.Reset(&veil->gameObject());
    engine::GameObject* lock = nullptr;
    LockIcon(w, root->transform(), 64, &lock);
    item->lockIcon.Reset(lock);
    // Groups the outline and the check, so one switch shows or hides both.
    engine::RectTransform* current = ui::Node(w, "Current", root->transform(), Place::Fill());
    // A clear fill with a coloured edge: the skin stays visible inside the outline.
    engine::Image* outline = ui::Panel(w, "Outline", current->transform(), Place::Fill(),
                                       Color::Clear(), 36, Palette::Good);
    outline->outlineWidth = 8;
    outline->shadowColor = Color::Clear();
    outline->raycastTarget = false;
    engine::Image* check = ui::Fill(w, "Check", current->transform(),
                                    Place::At(kTopRight, {14, 14}, {64, 64}), Palette::Good);
    check->sprite = engine::Sprite("circle");
    check->raycastTarget = false;
    ui::Label(w, "Mark", check->transform(), Place::Fill(), "\u2713", 50, Color::White())
        ->outlineWidth = 0;
    item->currentIcon.Reset(&current->gameObject());
    // The worn mark starts hidden while the veil and the lock stay on, so a new cell looks locked
    // until its item is given a state.
    current->gameObject().SetActive(false);
    return {root, &art->transform(), item};
}

// A ball cell: the skin on a ball of its own value (2, 4, 8, ... across the grid), so every
// colour of the digit table shows it.
engine::GameObject* BuildBallCell(engine::World& w, std::int32_t value) {
    CellFrame cell = MakeCellFrame(w);
    // In a cell of 268 this leaves 36 units free on each side.
    const float d = 196;
    const game::DigitsSettings& digits = game::GameConfig::Shared().Digits;
    // Block and text colours come from the shared digit table for this very value, so the cell
    // matches the ball on the field.
    game::DigitColors c = game::ExactColors(digits, value);
    // No sprite is set on the back or on the fore: both images go to the SkinItem below. The back
    // carries the ball's colour and the fore stays white, so its picture keeps its own colours.
    engine::Image* back =
        ui::Fill(w, "Back", *cell.art, Place::Centre({0, 0}, {d, d}), c.BlockColor);
    back->raycastTarget = false;
    engine::Image* fore =
        ui::Fill(w, "Fore", *cell.art, Place::Centre({0, 0}, {d, d}), Color::White());
    fore->raycastTarget = false;
    // A node of its own for the number, so the item can switch it without touching the skin's
    // pictures.
    engine::RectTransform* preview = ui::Node(w, "Preview", *cell.art, Place::Fill());
    engine::UIText* number = ui::Label(w, "Value", preview->transform(),
                                       Place::Centre({0, 0}, {d, d}), "", 60, c.TextColor);
    number->outlineWidth = 2;
    SetUiBallValue(number, value, d * 1.05f);
    cell.item->back.Reset(back);
    cell.item->fore.Reset(fore);
    cell.item->preview.Reset(&preview->gameObject());
    return cell.root;
}

// A gun cell: the launcher as the field shows it, its base under the skin's picture and the
// skin's barrel, with a ball loaded.
engine::GameObject* BuildGunCell(engine::World& w) {
    CellFrame cell = MakeCellFrame(w);
    const float base = 176;
    // 176 / 2.4 = 73.3. The factors below are those of the launcher in shooting_rig.cpp: barrel
    // 0.8 by 1.9, rim 1.55. Keep the two in step, or the preview stops looking like the gun in
    // play.
    const float d = base / 2.4f;  // the launcher's ball spacing at this size
    // Lowered by 22 to make room for the barrel. Its top is then at -22 + 73.3 + 69.7 = 121,
    // inside the half cell of 134; centred, it would reach 143 and stick out.
    const Vector2 at{0, -22};
    // Created first, so the base drawn after it hides its lower end, as on the field.
    engine::Image* barrel = ui::Fill(
        w, "Fore", *cell.art, Place::Centre(at + Vector2{0, d}, {d * 0.8f, d * 1.9f}), kBarrel);
    barrel->raycastTarget = false;
    engine::Image* disc =
        ui::Fill(w, "Base", *cell.art, Place::Centre(at, {base, base}), kLauncherBase);
    disc->sprite = engine::Sprite("circle");
    disc->raycastTarget = false;
    // The skin's picture lies between the base and the rim, white so that its own colours show.
    engine::Image* back =
        ui::Fill(w, "Back", *cell.art, Place::Centre(at, {base, base}), Color::White());
    back->raycastTarget = false;
    engine::Image* rim =
        ui::Fill(w, "Rim", *cell.art, Place::Centre(at, {d * 1.55f, d * 1.55f}), kRim);
    rim->sprite = engine::Sprite("ring");
    rim->raycastTarget = false;
    engine::RectTransform* preview = ui::Node(w, "Preview", *cell.art, Place::Fill());
    const game::DigitsSettings& digits = game::GameConfig::Shared().Digits;
    // The loaded ball is shown in the colours of value 2, without a number.
    game::DigitColors c = game::ExactColors(digits, 2);
    engine::Image* ball = ui::Fill(w, "Ball", preview->transform(),
                                   Place::Centre(at, {d * 1.1f, d * 1.1f}), c.BlockColor);
    ball->sprite = engine::Sprite("ball");
    ball->raycastTarget = false;
    cell.item->back.Reset(back);
    // For a gun the item's "fore" is the barrel, and its preview part is the loaded ball.
    cell.item->fore.Reset(barrel);
    cell.item->preview.Reset(&preview->gameObject());
    return cell.root;
}

// Places a page's cells in reading order, three to a row, whoever made them.
class CellGrid : public engine::Component {
public:
    // Runs every frame, so cells added, removed or reordered by other code fall into place without
    // a call. Children without a SkinItem are skipped and do not use up a place.
    void LateUpdate() override {
        int index = 0;
        for (engine::Transform* child : transform().Children()) {
            auto* rect = child->gameObject().GetComponent<engine::RectTransform>();
            if (!rect || !child->gameObject().GetComponent<game::SkinItem>()) continue;
            int column = index % kColumns, row = index / kColumns;
            // Anchored to the page's top left corner, so the position below counts right and down
            // from there.
            rect->anchorMin = rect->anchorMax = {0, 1};
            rect->pivot = {0.5f, 0.5f};
            // The step is 268 + 36 = 304. Index 4 is column 1, row 1, and its centre lands at (304
            // + 134, -(304 + 134)) = (438, -438). Rows are not limited: index 6 would open a third
            // row below the page's 572, so a page should hold at most six cells.
            rect->anchoredPosition = {column * (kCell + kGap) + kCell / 2,
                                      -(row * (kCell + kGap) + kCell / 2)};
            ++index;
        }
    }
};

// Fills in the button parts of a tab. The panel, the pages and the cell template are left for
// BuildSkinsUi to set.
SkinsUi::Tab MakeTab(engine::World& w, engine::Transform& panel, const char* name, const char* key,
                     float x) {
    SkinsUi::Tab tab;
    tab.button = ui::MakeButton(w, name, panel, Place::At(kTop, {x, -168}, {400, 116}),
                                ui::SecondaryButton(), key);
    tab.face = tab.button->gameObject().GetComponent<engine::Image>();
    tab.caption = ui::Caption(*tab.button);
    tab.badge = Badge(w, tab.button->transform(), 44);
    return tab;
}

// A page of cells: a layout of three columns filled in order.
engine::GameObject* MakePage(engine::World& w, engine::Transform& parent, const std::string& name,
                             const Place& place) {
    engine::RectTransform* page = ui::Node(w, name, parent, place);
    page->gameObject().AddComponent<CellGrid>();
    return &page->gameObject();
}

// The chevron of a page arrow, beside the page dots.
engine::Button* Arrow(engine::World& w, engine::Transform& panel, const char* name, float x,
                      float y, const char* glyph) {
    engine::Button* arrow = ui::MakeButton(w, name, panel, Place::At(kTop, {x, y}, {150, 104}),
                                           {Palette::Secondary, Palette::Text, 70, 40}, "", glyph);
    // Centred, so that `y` means the middle of the row, the same as for the page dots.
    arrow->gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    arrow->gameObject().AddComponent<engine::CanvasGroup>();  // fades it whole
    return arrow;
}

}  // namespace

// Call it for both tabs, true for the one to show and false for the other: BuildSkinsUi leaves
// both panels on, and they cover the same area. Parts that are null are skipped.
void ShowTabLook(SkinsUi::Tab& tab, bool shown) {
    if (tab.face) tab.face->color = shown ? Palette::Accent : Palette::Secondary;
    if (tab.caption) tab.caption->color = shown ? Palette::AccentText : Palette::Text;
    if (tab.panel) tab.panel->SetActive(shown);
}

// ballPages sets the number of ball pages and dots and the width of the scrolled content; the guns
// have a single page whatever it is. The start screen and the end window in `ui` must exist
// already, as parents are taken from them.
SkinsUi BuildSkinsUi(engine::World& w, GameUi& ui, int ballPages) {
    SkinsUi s;
    // On the start screen, top left across from the balance: the way into the window, clear
    // of the field's launcher and holes below.
    s.openButton = ui::MakeButton(w, "Skins Button", ui.startRect->transform(),
                                  Place::At(kTopLeft, {36, -40}, {300, 120}),
                                  {Palette::Secondary, Palette::Text, 46, 44}, "Skins.Open");
    engine::Image* icon = ui::Fill(w, "Icon", s.openButton->transform(),
                                   Place::At({0, 0.5f}, {16, 0}, {88, 88}), Color::Hex(0x38c9b8));
    icon->sprite = engine::Sprite("skin-swirl");
    icon->raycastTarget = false;
    engine::Image* iconStars =
        ui::Fill(w, "Stars", icon->transform(), Place::Fill(), Color::White());
    iconStars->sprite = engine::Sprite("skin-stars");
    iconStars->raycastTarget = false;
    if (engine::UIText* caption = ui::Caption(*s.openButton)) {
        // Narrows the caption from 300 to 172 and shifts it right, so it runs from 116 to 288 and
        // stays clear of the icon at 16 to 104.
        caption->rectTransform()->sizeDelta = {-128, 0};
        caption->rectTransform()->anchoredPosition = {52, 0};
    }
    s.openBadge = Badge(w, s.openButton->transform(), 46);

    // The window over everything else of the windows canvas.
    engine::Transform& canvas = *ui.end.root->transform().Parent();
    // The end window's parent is the windows canvas. Being added last puts this window on top, so
    // a window added to that canvas later would cover it.
    engine::RectTransform* root = ui::Node(w, "Skins Window", canvas, Place::Fill());
    s.root = &root->gameObject();
    s.root->AddComponent<engine::CanvasGroup>();
    engine::Image* dim = ui::Fill(w, "Background", root->transform(), Place::Fill(), Palette::Dim);
    // A second group for the dimmed background alone, so it can fade apart from the panel.
    s.background = dim->gameObject().AddComponent<engine::CanvasGroup>();
    engine::Image* panelImage =
        ui::Panel(w, "Panel", root->transform(), Place::Centre({0, -10}, {960, 1600}),
                  Palette::Panel, 56, Palette::PanelEdge);
    s.main = panelImage->rectTransform();
    engine::Transform& p = s.main->transform();

    engine::UIText* title = ui::Label(w, "Title", p, Place::At(kTop, {0, -36}, {340, 110}), "", 78,
                                      Palette::Title, TextAnchor::MiddleCenter, "Skins.Title");
    title->outlineWidth = 4;
    // The balance, top left; the way out, top right.
    engine::Image* pill = ui::Panel(w, "Coin Counter", p, Place::At(kTopLeft, {34, -30}, {250, 96}),
                                    Palette::HudPill, 40);
    pill->raycastTarget = false;
    ui::CoinIcon(w, pill->transform(), Place::At({0, 0.5f}, {14, 0}, {68, 68}));
    s.balance = ui::Label(w, "Value", pill->transform(), Place::At({1, 0.5f}, {-22, 0}, {150, 90}),
                          "0", 48, Palette::Text, TextAnchor::MiddleRight);
    s.balance->wrap = false;
    s.closeButton =
        ui::MakeButton(w, "Skins Close Button", p, Place::At(kTopRight, {-30, -30}, {100, 100}),
                       {Palette::Secondary, Palette::Text, 54, 50}, "");
    // Two bars turned 45 degrees each way draw the closing cross, so the button needs no glyph.
    for (float angle : {45.f, -45.f}) {
        engine::Image* bar = ui::Fill(w, "Bar", s.closeButton->transform(),
                                      Place::Centre({}, {58, 14}), Palette::Text);
        bar->transform().localRotation = angle;
        bar->raycastTarget = false;
    }

    s.balls = MakeTab(w, p, "Balls Tab", "Skins.Balls", -210);
    s.guns = MakeTab(w, p, "Guns Tab", "Skins.Guns", 210);

    // Balls: pages side by side in a masked viewport, moved a page at a time.
    engine::RectTransform* ballsPanel = ui::Node(w, "Balls", p, Place::Fill());
    s.balls.panel = &ballsPanel->gameObject();
    // 20 units larger than the grid each way, which leaves a margin of 10 round the cells before
    // the mask cuts.
    engine::RectTransform* viewport =
        ui::Node(w, "Pages", ballsPanel->transform(),
                 Place::At(kTop, {0, kGridTop}, {kGridWidth + 20, kGridHeight + 20}));
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    // An invisible sheet under the cells takes the swipe between them.
    ui::Fill(w, "Swipe Area", viewport->transform(), Place::Fill(), Color::Clear());
    // One viewport width, 896, for each page. The pivot on the left edge means that page i is in
    // view when the content stands at x = -896 * i.
    engine::RectTransform* content =
        ui::Node(w, "Content", viewport->transform(),
                 Place::At({0, 0.5f}, {0, 0}, {(kGridWidth + 20) * ballPages, kGridHeight + 20}));
    content->pivot = {0, 0.5f};
    s.ballScroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    s.ballScroll->content.Reset(content);
    // No spring back at the ends and no coasting after a swipe: the content rests where the paging
    // code puts it, not where the scroll would carry it.
    s.ballScroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    s.ballScroll->inertia = false;
    for (int i = 0; i < ballPages; ++i) {
        // Each page starts 10 units into its own 896, the viewport's margin: the third one (i = 2)
        // at 1802.
        engine::GameObject* page =
            MakePage(w, content->transform(), "Page " + std::to_string(i + 1),
                     Place::At({0, 0.5f}, {(kGridWidth + 20) * static_cast<float>(i) + 10, 0},
                               {kGridWidth, kGridHeight}));
        page->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
        // Pages and dots are both added from left to right, so one index serves for a page and its
        // dot.
        s.balls.pages.push_back(page);
    }
    // -310 - 572 - 100 = -982 from the panel's top.
    float dotsY = kGridTop - kGridHeight - 100;  // the row's middle
    // 75 is half the arrow's width of 150, so each arrow's outer edge lines up with the grid's.
    s.leftArrow =
        Arrow(w, ballsPanel->transform(), "Page Left Button", -kGridWidth / 2 + 75, dotsY, "<");
    s.rightArrow =
        Arrow(w, ballsPanel->transform(), "Page Right Button", kGridWidth / 2 - 75, dotsY, ">");
    for (int i = 0; i < ballPages; ++i) {
        // Spreads the dots 48 apart round the middle: three pages give -48, 0, 48, two give -24,
        // 24. Dividing by 2.0f keeps the half step for even counts.
        float x = (static_cast<float>(i) - (ballPages - 1) / 2.0f) * 48;
        engine::Image* dot = ui::Fill(w, "Page Dot", ballsPanel->transform(),
                                      Place::At(kTop, {x, dotsY}, {30, 30}), Palette::TextMuted);
        dot->rectTransform()->pivot = {0.5f, 0.5f};
        dot->sprite = engine::Sprite("circle");
        dot->raycastTarget = false;
        s.pageDots.push_back(dot);
    }
    // The counter is shared because the template's factory outlives this function, and copies of
    // the factory must go on with the same count. It starts at 1 so that the first cell gets 2,
    // and after 65536 it begins again at 2. A cell's value therefore depends on the order of
    // creation, not on its skin.
    auto ballValue = std::make_shared<std::int32_t>(1);
    s.balls.cellTemplate = engine::Template("Skin Cell", [ballValue](engine::World& world) {
        // Each cell shows the next value of the table: 2, 4, 8, ...
        *ballValue = *ballValue >= (1 << 16) ? 2 : *ballValue * 2;
        return BuildBallCell(world, *ballValue);
    });

    // Guns: one page.
    engine::RectTransform* gunsPanel = ui::Node(w, "Guns", p, Place::Fill());
    s.guns.panel = &gunsPanel->gameObject();
    // 10 lower than kGridTop, because the ball grid sits 10 units inside its viewport: cells of
    // both tabs stand at the same height, and changing tabs does not make them jump.
    engine::GameObject* gunPage =
        MakePage(w, gunsPanel->transform(), "Page 1",
                 Place::At(kTop, {0, kGridTop - 10}, {kGridWidth, kGridHeight}));
    // The top edge is the pivot, so the page hangs down from that height.
    gunPage->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    s.guns.pages.push_back(gunPage);
    s.guns.cellTemplate = engine::Template("Gun Cell", BuildGunCell);

    // The random purchase: the price on the button, the hopping frame over the cells.
    s.buyButton =
        ui::MakeButton(w, "Buy Random Button", p, Place::At({0.5f, 0}, {0, 250}, {660, 170}),
                       ui::MainButton(), "Skins.Random");
    if (engine::UIText* caption = ui::Caption(*s.buyButton)) {
        // Left of the price, with room to spare for longer words.
        caption->rectTransform()->sizeDelta = {-300, 0};
        // The caption keeps 660 - 300 = 360 units, from 22 to 382 across the button; the price
        // begins at 416.
        caption->rectTransform()->anchoredPosition = {-128, 0};
    }
    engine::Image* pricePill =
        ui::Panel(w, "Price", s.buyButton->transform(), Place::At({1, 0.5f}, {-24, 0}, {220, 110}),
                  Color::Hex(0x3a2200, 0.22f), 40);
    pricePill->raycastTarget = false;
    pricePill->shadowColor = Color::Clear();
    ui::CoinIcon(w, pricePill->transform(), Place::At({0, 0.5f}, {12, 0}, {70, 70}));
    s.cost =
        ui::Label(w, "Cost", pricePill->transform(), Place::At({1, 0.5f}, {-18, 0}, {130, 100}),
                  "100", 56, Palette::AccentText, TextAnchor::MiddleRight);
    // Without wrapping a long price stays on one line.
    s.cost->wrap = false;
    ui::Label(w, "Hint", p, Place::At({0.5f, 0}, {0, 110}, {860, 90}), "", 40, Palette::TextMuted,
              TextAnchor::MiddleCenter, "Skins.Hint");

    // 24 larger than a cell, so it stands out 12 units on each side. It belongs to the panel and
    // not to a page: it can go over the cells of either tab, the viewport's mask does not cut it,
    // and coming last it is drawn above them.
    engine::Image* frame =
        ui::Panel(w, "Selection Frame", p, Place::Centre({}, {kCell + 24, kCell + 24}),
                  Color::Clear(), 44, Palette::Title);
    frame->outlineWidth = 14;
    frame->shadowColor = Color::Clear();  // a shadow would lie over the cell it frames
    frame->raycastTarget = false;
    s.selectionFrame = &frame->gameObject();
    s.selectionFrame->SetActive(false);

    // Hides the window once all is built. The open button hangs under the start screen, so it
    // stays in sight.
    s.root->SetActive(false);
    return s;
}

}  // namespace scenes
