/*
 * Builds the items window, its grid of cells and the start screen button that opens it, and
 * connects them to the game's percent logic. WirePercentsList is the entry point: it needs the
 * manager and the windows canvas to exist already, builds the hidden window, then adds the list,
 * which gets BuildCell as its cell template. The grid component places whatever cells it finds
 * among its children, so it needs no word from the list when they change. The choice travels from
 * the list to the start screen as a sprite, shown on the open button.
 */
#include "scenes/percents_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/economy/coloring.h"
#include "game/economy/i_managing_part.h"
#include "game/economy/i_percent.h"
#include "game/economy/interface_tools.h"
#include "game/economy/percent_item_ui.h"
#include "game/economy/percents.h"
#include "game/economy/percents_manager.h"
#include "game/level/play_holds.h"
#include "game/ui/hardware_back.h"
#include "game/ui/start_window.h"
#include "game/ui/tween_base.h"
#include "game/ui/window.h"
#include "scenes/game_ui.h"
#include "scenes/palette.h"
#include "scenes/ui_kit.h"

namespace scenes {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using ui::Place;

namespace {

constexpr Vector2 kTop{0.5f, 1};
// Canvas units at full scale. With kGap between them, three columns take 3 * (250 + 30) - 30 = 810
// across.
constexpr Vector2 kCell{250, 300};
constexpr float kGap = 30;
constexpr int kColumns = 3;
constexpr float kBall = 150;               // the item's ball in a cell
constexpr std::int32_t kPlaceholders = 3;  // "more to come" cells, completing the last row
constexpr Color kGold = Palette::Title;
constexpr Color kSocket = Color::Hex(0x2a3358);
constexpr Color kVeil = Color::Hex(0x0b0f1e, 0.6f);
constexpr Color kLockMetal = Color::Hex(0xd8def5);

// Lays the cells out in rows of kColumns, in list order, and names each after its item
// ("Item 3"; "Item Soon" for a placeholder) so that scripts and tests can tap it. Rows that
// would not fit the grid's height make every cell smaller.
class PercentsGrid : public engine::Component {
public:
    // Runs every frame after the ordinary updates, so cells added or removed in a frame are placed
    // without any call from the list.
    void LateUpdate() override {
        std::vector<engine::RectTransform*> cells;
        for (engine::Transform* child : transform().Children()) {
            engine::GameObject& o = child->gameObject();
            // A cell on its way out must not hold a place, or the cells after it would leave a
            // hole.
            if (o.IsDestroying()) continue;
            if (auto* r = o.GetComponent<engine::RectTransform>()) cells.push_back(r);
            if (auto* cell = o.GetComponent<game::PercentItemUI>()) {
                o.name = cell->Trick ? "Item " + std::to_string(cell->Trick->GetId()) : "Item Soon";
            }
        }
        auto* own = gameObject().GetComponent<engine::RectTransform>();
        if (cells.empty() || !own) return;
        // Rounds up, so a part-filled row counts: 7 cells give (7 + 2) / 3 = 3 rows.
        int rows = (static_cast<int>(cells.size()) + kColumns - 1) / kColumns;
        float height = static_cast<float>(rows) * (kCell.y + kGap) - kGap;
        // Three rows need 3 * 330 - 30 = 960, exactly the grid's height, so the scale is 1. Four
        // need 1290 and shrink to 960 / 1290, about 0.74. The scale never goes above 1.
        float scale = std::min(1.0f, own->sizeDelta.y / height);
        float width = kColumns * (kCell.x + kGap) - kGap;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            engine::RectTransform* r = cells[i];
            // With both anchors on one point, sizeDelta is the cell's real size. The top-centre
            // pivot keeps the cell's top edge in place when it is scaled.
            r->anchorMin = r->anchorMax = kTop;
            r->pivot = {0.5f, 1};
            r->sizeDelta = kCell;
            r->transform().localScale = {scale, scale, 1};
            // Offsets run from the grid's top centre: at full scale the columns sit at x = -280, 0
            // and 280, and each row is 330 lower. They are multiplied by the same scale as the
            // cells, so the gaps shrink along with them and the block stays centred.
            r->anchoredPosition = {
                (-width / 2 + kCell.x / 2 + static_cast<float>(column) * (kCell.x + kGap)) * scale,
                -static_cast<float>(row) * (kCell.y + kGap) * scale};
        }
    }
};

// A decorative image that lets taps through to whatever is beneath. A null `sprite` leaves the
// picture to be set later, as for a cell's preview and the chosen item on the open button.
engine::Image* Picture(engine::World& w, const std::string& name, engine::Transform& parent,
                       const Place& place, Color color, const char* sprite) {
    engine::Image* image = ui::Fill(w, name, parent, place, color);
    if (sprite) image->sprite = engine::Sprite(sprite);
    image->raycastTarget = false;
    return image;
}

// A small padlock drawn from shapes, bottom right of the ball.
void Padlock(engine::World& w, engine::Transform& parent) {
    engine::RectTransform* lock =
        ui::Node(w, "Padlock", parent, Place::At({1, 0}, {8, -4}, {64, 70}));
    Picture(w, "Shackle", lock->transform(), Place::At(kTop, {0, 0}, {42, 42}), kLockMetal, "ring");
    engine::Image* body = ui::Panel(w, "Body", lock->transform(),
                                    Place::At({0.5f, 0}, {0, 0}, {60, 44}), kLockMetal, 10);
    body->raycastTarget = false;
    Picture(w, "Keyhole", body->transform(), Place::Centre({0, 2}, {14, 14}), Palette::PanelInset,
            "circle");
}

// One cell: its background (coloured by state), the ball that fills with gold as the item is
// earned, the item's picture on it, the lock, the percent, and the marks of the chosen item
// and of an item waiting for an advertisement.
engine::GameObject* BuildCell(engine::World& w) {
    engine::GameObject* root = w.CreateObject("Item");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kCell;
    auto* cell = root->AddComponent<game::PercentItemUI>();

    engine::Image* back = ui::Panel(w, "Back", root->transform(), Place::Fill(),
                                    Palette::PanelInset, 36, Color(1, 1, 1, 0.08f));
    auto* coloring = back->gameObject().AddComponent<game::Coloring>();
    coloring->active = Palette::Secondary;
    coloring->disabled = Palette::PanelInset;
    coloring->ads = Color::Hex(0x1f5e4a);
    cell->background.Reset(coloring);
    // The button sits on the background that fills the cell, so the whole cell can be tapped. The
    // pictures and labels laid over it turn raycastTarget off; a new one that did not would
    // swallow taps meant for the button.
    auto* button = back->gameObject().AddComponent<engine::Button>();
    button->targetGraphic.Reset(back);
    // The click handler holds the cell weakly and does nothing once the cell is gone.
    engine::WeakRef<game::PercentItemUI> weak(cell);
    button->onClick.Connect(cell, [weak] {
        if (weak) weak->Click();
    });

    engine::Transform& t = back->transform();
    engine::RectTransform* ballNode =
        ui::Node(w, "Ball", t, Place::At(kTop, {0, -34}, {kBall, kBall}));
    engine::Transform& b = ballNode->transform();
    // The ball's layers are made from back to front: the empty socket, the gold that rises in it,
    // the item's picture, then the lock.
    Picture(w, "Socket", b, Place::Fill(), kSocket, "ball");
    engine::Image* fill = Picture(w, "Fill", b, Place::Fill(), kGold, "ball");
    // Shows only part of the gold ball, by height, according to fillAmount; it starts empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    cell->fillPart.Reset(fill);
    engine::Image* preview =
        Picture(w, "Preview", b, Place::Centre({}, {kBall * 0.62f, kBall * 0.62f}),
                Color(1, 1, 1, 0.95f), nullptr);
    preview->preserveAspect = true;
    cell->preview.Reset(preview);
    engine::Image* locked = Picture(w, "Locked", b, Place::Fill(), kVeil, "ring");
    // A child of the lock image, so hiding that image hides the padlock with it.
    Padlock(w, locked->transform());
    cell->locked.Reset(locked);

    engine::UIText* percent = ui::Label(w, "Percent", t, Place::At({0.5f, 0}, {0, 22}, {220, 70}),
                                        "", 50, Palette::Text, TextAnchor::MiddleCenter);
    percent->wrap = false;
    percent->outlineWidth = 3;
    percent->raycastTarget = false;
    cell->percent.Reset(percent);
    cell->defaultTextOutline = Color::Hex(0x0b0f1e);
    cell->adsTextOutline = Color::Hex(0x0d3b2c);

    // The chosen item: a gold frame and "In use" where the percent would be.
    engine::Image* frame = ui::Panel(w, "Current", t, Place::Fill(), Color::Clear(), 36, kGold);
    frame->outlineWidth = 7;
    frame->shadowColor = Color::Clear();
    frame->raycastTarget = false;
    cell->current.Reset(&frame->gameObject());
    engine::UIText* inUse = ui::Label(w, "In Use", t, Place::At({0.5f, 0}, {0, 22}, {230, 70}), "",
                                      40, kGold, TextAnchor::MiddleCenter, "Items.InUse");
    inUse->raycastTarget = false;
    cell->currentBall.Reset(&inUse->gameObject());

    // Earned but not taken: an advertisement gives it.
    engine::Image* ads = ui::Panel(w, "Ads", t, Place::At({0, 1}, {-12, 12}, {96, 56}),
                                   Palette::Good, 28, Color(1, 1, 1, 0.35f));
    ads->raycastTarget = false;
    ui::Label(w, "Play", ads->transform(), Place::Fill(), "\u25B6", 34, Color::White())
        ->raycastTarget = false;
    cell->ads.Reset(&ads->gameObject());

    // Comes last, when every part the cell refers to has been set. A fresh cell therefore starts
    // as a placeholder until it is given another state.
    cell->Status(game::PercentItemUI::State::Soon);
    return root;
}

// The parts of the built window that WirePercentsList still has to connect.
struct ItemsWindow {
    GameUi::WindowParts frame;
    engine::RectTransform* grid = nullptr;
    engine::Button* close = nullptr;
};

ItemsWindow BuildItemsWindow(engine::World& w, engine::Transform& canvas) {
    ItemsWindow s;
    s.frame = BuildWindowFrame(w, "Items Window", canvas, {940, 1300});
    engine::Transform& p = s.frame.main->transform();
    engine::UIText* title = ui::Label(w, "Title", p, Place::At(kTop, {0, -80}, {640, 110}), "", 72,
                                      Palette::Title, TextAnchor::MiddleCenter, "Items.Title");
    title->outlineWidth = 4;
    ui::Label(w, "Hint", p, Place::At(kTop, {0, -185}, {800, 90}), "", 38, Palette::TextMuted,
              TextAnchor::MiddleCenter, "Items.Hint");
    // The grid starts 270 below the panel's top and is 960 high, so it ends at 1230 of the panel's
    // 1300. PercentsGrid reads this height to choose its scale; a change here changes when the
    // cells begin to shrink.
    s.grid = ui::Node(w, "Grid", p, Place::At(kTop, {0, -270}, {kColumns * (kCell.x + kGap), 960}));
    s.grid->pivot = {0.5f, 1};
    s.grid->gameObject().AddComponent<PercentsGrid>();
    s.close = ui::MakeButton(w, "Items Close Button", p, Place::At({1, 1}, {-22, -22}, {100, 100}),
                             {Palette::Secondary, Palette::Text, 56, 55}, "", "\u2715");
    return s;
}

// On the start screen, top middle between the skins button (left) and the balance (right):
// a gold ball wearing the chosen item, and the caption.
engine::Button* BuildOpenButton(engine::World& w, GameUi& ui, engine::Image*& chosen) {
    // `chosen` is an output: the image on the gold ball, which the caller fills when a choice is
    // reported.
    engine::Button* open = ui::MakeButton(
        w, "Items Button", ui.startRect->transform(), Place::At(kTop, {0, -40}, {300, 120}),
        {Palette::Secondary, Palette::Text, 46, 44}, "Items.Open");
    engine::Image* ball = Picture(w, "Icon", open->transform(),
                                  Place::At({0, 0.5f}, {16, 0}, {88, 88}), kGold, "ball");
    chosen =
        Picture(w, "Item", ball->transform(), Place::Centre({}, {56, 56}), Color::White(), nullptr);
    chosen->preserveAspect = true;
    // Hidden until there is a sprite to show, so that no blank square covers the ball.
    chosen->gameObject().SetActive(false);
    if (engine::UIText* caption = ui::Caption(*open)) {
        // Makes room for the ball, which ends 104 from the left edge. The caption is 300 - 128 =
        // 172 wide and its centre moves 52 to the right, so it spans 116 to 288 of the button's
        // 300.
        caption->rectTransform()->sizeDelta = {-128, 0};
        caption->rectTransform()->anchoredPosition = {52, 0};
    }
    return open;
}

// The stored choice is shown on the start screen from the first frame: the list itself is
// built only when its window opens.
class PercentsChoiceAtStart : public engine::Component {
public:
    engine::WeakRef<game::Percents> list;
    void Start() override {
        if (game::Percents* l = list.Get()) l->GameInit();
    }
};

}  // namespace

void WirePercentsList(engine::World& w, GameUi& ui) {
    auto* manager = w.FindObjectOfType<game::PercentsManager>(true);
    engine::GameObject* windowsCanvas = w.Find("Windows Canvas");
    // Without either of them there is nothing to list or nowhere to put it, so the start screen
    // gets no items button.
    if (!manager || !windowsCanvas) return;

    ItemsWindow s = BuildItemsWindow(w, windowsCanvas->transform());
    auto* window = s.frame.root->AddComponent<game::Window>();
    window->background.Reset(s.frame.background);
    window->main.Reset(s.frame.main);

    // Added while the window is hidden: the list fills each time it opens.
    auto* list = s.frame.root->AddComponent<game::Percents>();
    list->tricks = game::InterfaceTools::Slot<game::IPercent>(manager);
    list->cellTemplate = engine::Template("Percent Item", BuildCell);
    list->contents = {engine::WeakRef<engine::GameObject>(&s.grid->gameObject())};
    list->onPageMockCount = kPlaceholders;

    engine::Image* chosen = nullptr;
    engine::Button* open = BuildOpenButton(w, ui, chosen);
    // Connected before PercentsChoiceAtStart is added below, so the restored choice finds a
    // listener. An empty sprite hides the image again.
    list->onChooseOrRestore.Connect(chosen, [chosen](engine::Sprite sprite) {
        chosen->sprite = sprite;
        chosen->gameObject().SetActive(static_cast<bool>(sprite));
    });
    // Placed on the open button because the window's root is hidden at this point, while the
    // button is on the start screen.
    open->gameObject().AddComponent<PercentsChoiceAtStart>()->list.Reset(list);

    engine::GameObject* root = s.frame.root;
    // With tweens, the root must be active before the opening animation begins. Without them
    // nothing animates, and the root is simply shown when the window reports that it has opened.
    if (auto* tweens = w.FindObjectOfType<game::TweenBase>()) {
        window->onOpenStart.Connect(
            {root, tweens},
            [root, tweens](engine::CanvasGroup* g, engine::RectTransform* m, game::Window* win) {
                root->SetActive(true);
                tweens->OpenWindow(g, m, win);
            });
        window->onCloseStart.Connect(tweens, &game::TweenBase::CloseWindow);
    } else {
        window->onOpenEnd.Connect(root, [root] { root->SetActive(true); });
    }
    // Hiding waits for the end of the close, so a closing animation stays visible to its last
    // frame.
    window->onCloseEnd.Connect(root, [root] { root->SetActive(false); });

    open->onClick.Connect(window, [window] {
        // Play was tapped first: the start screen is on its way out.
        if (game::PlayHolds::IsHeld(game::StartWindow::kPlayFadeHold) || window->IsOpen()) return;
        window->Open();
    });
    // A tap that comes when the window is no longer open is ignored, so it cannot start a second
    // close.
    s.close->onClick.Connect(window, [window] {
        if (window->IsOpen()) window->Close();
    });
    if (auto* back = w.FindObjectOfType<game::HardwareBack>())
        back->closeOnBack.emplace_back(window);
}

}  // namespace scenes
