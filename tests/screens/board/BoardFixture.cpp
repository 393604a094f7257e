#include "tests/screens/board/BoardFixture.h"

#include "engine/core/Layer.h"
#include "puzzle/Board.h"
#include "puzzle/Palette.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"

namespace boardtest {
namespace {

constexpr int kHelpButtonTag = 13;

}  // namespace

void BoardFixture::SetUp() {
    ScreenTest::SetUp();
    g_pStartLayer = nullptr;
}

void BoardFixture::TearDown() {
    view_ = nullptr;
    g_pStartLayer = nullptr;
    ScreenTest::TearDown();
}

GameScene& BoardFixture::openBoard(int stage, int level) {
    player().curStage = stage;
    player().curLevel = level;
    engine::RefPtr<GameScene> view = GameScene::create();
    view_ = view.get();
    engine::RefPtr<engine::Layer> root = engine::Layer::create();
    root->addChild(view, 0, StartLayer::kGameSceneTag);
    runScene(root);
    runFrames(1);
    openingSounds_ = takeSounds();
    return *view_;
}

void BoardFixture::rebuildWith(const puzzle::BoardGrid& grid) {
    view_->removeChildByTag(GameScene::kBoardTag);
    view_->removeChildByTag(GameScene::kPaletteTag);
    puzzle::ClearBoardCells();
    puzzle::WriteBoard(grid);
    view_->LoadPuzzleMenu();
}

engine::Menu* BoardFixture::board() const {
    return dynamic_cast<engine::Menu*>(view_->childByTag(GameScene::kBoardTag));
}

engine::Node* BoardFixture::cell(int index) const {
    engine::Menu* menu = board();
    return menu != nullptr ? menu->childByTag(index) : nullptr;
}

engine::Node* BoardFixture::palette() const {
    return view_->childByTag(GameScene::kPaletteTag);
}

engine::Node* BoardFixture::swatch(int colour) const {
    engine::Node* open = palette();
    return open != nullptr ? open->childByTag(colour) : nullptr;
}

std::vector<engine::Color3B> BoardFixture::swatchColours() const {
    std::vector<engine::Color3B> shown;
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        engine::Node* item = swatch(colour);
        engine::Node* inner =
            item != nullptr ? item->childByTag(tags::BoardCell::kFillTag) : nullptr;
        shown.push_back(inner != nullptr ? inner->color() : engine::Color3B{0, 0, 0});
    }
    return shown;
}

std::vector<engine::Color3B> BoardFixture::swatchesFor(int held) {
    std::vector<engine::Color3B> shown;
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        const PaletteColor& c = gamecolors[colour];
        shown.push_back(colour == held ? kDayBackground : engine::Color3B{c.r, c.g, c.b});
    }
    return shown;
}

std::string BoardFixture::progressFile() const {
    return dataFolder().read(PlayerInfo::kFileName);
}

void MainLayerBoardFixture::SetUp() {
    BoardFixture::SetUp();
    engine::RefPtr<StartLayer> layer = StartLayer::create();
    main_ = layer.get();
    runScene(layer);
    runSeconds(0.5);
    takeSounds();
}

GameScene& MainLayerBoardFixture::playLevel(int stage, int level) {
    player().curStage = stage;
    player().curLevel = level;
    engine::RefPtr<GameScene> view = GameScene::create();
    view_ = view.get();
    main_->addChild(view, 0, StartLayer::kGameSceneTag);
    main_->LoadGameMenu();
    runSeconds(0.5);
    takeSounds();
    return *view_;
}

GameScene& MainLayerBoardFixture::startTutorial() {
    tapNode(findPath(main_, {StartLayer::kMainMenuTag, kHelpButtonTag}));
    view_ = dynamic_cast<GameScene*>(main_->childByTag(StartLayer::kGameSceneTag));
    EXPECT_NE(view_, nullptr);
    takeSounds();
    return *view_;
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

}  // namespace boardtest
