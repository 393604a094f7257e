#include "tests/screens/flow/FlowFixture.h"

#include <string>

#include "engine/platform/AudioEngine.h"
#include "puzzle/Palette.h"

namespace flowtest {

engine::Color3B Palette(int index) {
    const PaletteColor& c = gamecolors[index];
    return {c.r, c.g, c.b};
}

void FlowTest::SetUp() {
    ScreenTest::SetUp();
    if (HasFatalFailure()) {
        return;
    }
    layer_ = StartLayer::create();
    ASSERT_TRUE(layer_);
    runScene(layer_);
    runFrames(1);
    markSounds();
}

engine::Menu* FlowTest::menu(int tag) const {
    return dynamic_cast<engine::Menu*>(child(tag));
}

GameScene* FlowTest::board() const {
    return dynamic_cast<GameScene*>(child(StartLayer::kGameSceneTag));
}

engine::Menu* FlowTest::boardCells() const {
    GameScene* scene = board();
    return scene != nullptr ? dynamic_cast<engine::Menu*>(scene->childByTag(GameScene::kBoardTag))
                            : nullptr;
}

void FlowTest::solveFirst(int stage, int count) {
    for (int level = 0; level < count; ++level) {
        player().levelSolved[stage][level] = 1;
    }
}

void FlowTest::openLevelScreen() {
    tapNode(findPath(layer_.get(), {StartLayer::kMainMenuTag, 8}));
    runSeconds(0.5);
}

void FlowTest::startLevel(int stage, int level) {
    if (engine::Menu* mainMenu = menu(StartLayer::kMainMenuTag)) {
        mainMenu->setEnabled(false);  // as the way to a board leaves it
        mainMenu->setPosition(-W(), 0.f);
    }
    player().curStage = stage;
    player().curLevel = level;
    layer_->addChild(GameScene::create(), 0, StartLayer::kGameSceneTag);
    layer_->LoadGameMenu();
    runSeconds(0.6);  // the bar's slide and the board's fade
}

void FlowTest::answerAlert(int id, int answer) {
    engine::Node* alert = child(id);
    ASSERT_NE(alert, nullptr) << "no alert " << id;
    runSeconds(0.35);
    tapNode(findPath(alert, {CCAlert::kButtonGroupTag, answer}));
}

int FlowTest::leavingGroups() const {
    int count = 0;
    for (engine::Node* node : childrenTagged(layer_.get(), StartLayer::kLeavingTag)) {
        count += dynamic_cast<engine::Menu*>(node) != nullptr ? 1 : 0;
    }
    return count;
}

void FlowTest::markSounds() {
    soundMark_ = engine::AudioEngine::instance().recentPlayRequests().size();
}

std::vector<std::string> FlowTest::soundsSinceMark() const {
    const auto& record = engine::AudioEngine::instance().recentPlayRequests();
    EXPECT_LT(record.size(), engine::AudioEngine::kRecordLength) << "sound record overflowed";
    // The audio engine sees the names with the sound folder in front.
    constexpr std::string_view kFolder = "Data/";
    std::vector<std::string> names;
    for (std::size_t i = soundMark_; i < record.size(); ++i) {
        const std::string& name = record[i].name;
        names.push_back(name.starts_with(kFolder) ? name.substr(kFolder.size()) : name);
    }
    return names;
}

int FlowTest::hostCalls(std::string_view name) {
    EXPECT_EQ(host().calls().droppedCalls(), 0) << "host call log overflowed";
    return static_cast<int>(host().calls().timesCalled(name));
}

engine::MenuItem* FlowTest::hintButton() const {
    return dynamic_cast<engine::MenuItem*>(findPath(layer_.get(), {StartLayer::kPlayBarTag, 16}));
}

engine::Node* FlowTest::hintFace() const {
    engine::MenuItem* button = hintButton();
    return button != nullptr ? button->normalFace() : nullptr;
}

std::string FlowTest::hintCountText() const {
    return textOf(findPath(hintFace(), {16}));
}

engine::Color3B FlowTest::faceColour(const engine::Node* button) {
    const auto* item = dynamic_cast<const engine::MenuItem*>(button);
    if (item == nullptr || item->normalFace() == nullptr) {
        ADD_FAILURE() << "not a menu item with a face";
        return {};
    }
    return item->normalFace()->shownColor();
}

engine::Node* FlowTest::iconOf(const engine::Node* button) {
    const auto* item = dynamic_cast<const engine::MenuItem*>(button);
    return item != nullptr ? findPath(item->normalFace(), {100}) : nullptr;
}

std::vector<engine::MenuItem*> FlowTest::buttonsOf(const engine::Node* group) {
    std::vector<engine::MenuItem*> buttons;
    if (group == nullptr) {
        return buttons;
    }
    for (const engine::RefPtr<engine::Node>& node : group->children()) {
        auto* item = dynamic_cast<engine::MenuItem*>(node.get());
        if (item != nullptr && item->normalFace() != nullptr) {
            buttons.push_back(item);
        }
    }
    return buttons;
}

}  // namespace flowtest
