#include "tests/screens/support/ScreenTest.h"

#include <pexiro/BuildSettings.h>

#include <algorithm>  // std::min
#include <string_view>
#include <utility>

#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/HostCall.h"
#include "engine/core/Input.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/render/Label.h"
#include "engine/render/NinePatch.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "host/desktop/app/DirectorSteps.h"
#include "host/module/GameLaunch.h"
#include "host/module/GameTeardown.h"
#include "screens/ProcessState.h"
#include "services/LocalizedString.h"
#include "services/Widgets.h"

namespace screens::test {

const char* resourceRoot() {
    return PEXIRO_TEST_RESOURCE_ROOT;
}

ScreenTest::ScreenTest(engine::Size designSize, std::string language)
    : designSize_(designSize), language_(std::move(language)) {}

ScreenTest::~ScreenTest() = default;

void ScreenTest::SetUp() {
    engine::Director::resetInstance();
    engine::Director& d = director();
    auto clock = std::make_unique<engine::VirtualClock>(kTestEpoch);
    clock_ = clock.get();
    d.setClock(std::move(clock));
    d.setDesignSize(designSize_);
    d.setFrameInterval(1.0 / 60.0);
    d.setFixedStep(true);
    engine::clearApplicationEndRequest();

    // The search order start-up leaves for an English player.
    engine::FileUtils::resetInstance();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(resourceRoot());
    files.addSearchPath("Data");
    ASSERT_TRUE(files.setArchive("Resources.zip", pexiro::settings::kArchivePassword))
        << "build the pexiro_assets target first";
    files.addSearchPath("Data/EN");
    files.setWritablePath(data_.path());
    engine::SettingsStore::resetInstance();

    engine::RenderResources::resetInstance();
    ASSERT_GT(engine::RenderResources::instance().spriteFrames().addFramesFromAtlas("ui.plist"), 0);
    engine::AudioEngine::resetInstance(engine::AudioOutput::Silent);
    SetSfxVol(1.f);
    SetMusVol(1.f);
    soundsSeen_ = 0;

    engine::setLanguageOverride(language_);
    LocalizedString::Create();
    PlayerInfo::Create();
    player() = PlayerInfo{};

    desktop::DesktopActivityOptions options;
    options.urlLog = nullptr;
    activity_ = std::make_unique<desktop::DesktopActivity>(options);
    module_loop::attachHost(*activity_);
    bridge::bridgeState() = {};
    module_loop::createHostActivity();
}

void ScreenTest::TearDown() {
    // Every layer forgets its state, so the next test starts as a new process.
    module_loop::stopGame();
    ForgetGameState();
    bridge::setHost(nullptr);
    activity_.reset();
    clock_ = nullptr;
}

// ---- running -----------------------------------------------------------------------

engine::Scene& ScreenTest::runScene(engine::RefPtr<engine::Node> content) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(std::move(content));
    director().runWithScene(scene);
    return *scene;
}

void ScreenTest::runFrames(int frames) {
    desktop::runFrames(director(), frames);
}

void ScreenTest::runSeconds(double seconds) {
    desktop::runSeconds(director(), seconds);
}

// ---- sounds --------------------------------------------------------------------------

std::vector<std::string> ScreenTest::takeSounds() {
    const auto& record = engine::AudioEngine::instance().recentPlayRequests();
    // A full record has dropped old requests, so counting would mislead.
    EXPECT_LT(record.size(), engine::AudioEngine::kRecordLength) << "too many sounds in one test";
    constexpr std::string_view kFolder = "Data/";
    std::vector<std::string> names;
    for (std::size_t i = std::min(soundsSeen_, record.size()); i < record.size(); ++i) {
        const std::string& name = record[i].name;
        names.push_back(name.starts_with(kFolder) ? name.substr(kFolder.size()) : name);
    }
    soundsSeen_ = record.size();
    return names;
}

// ---- input ---------------------------------------------------------------------------

void ScreenTest::tap(engine::Vec2 at) {
    desktop::tap(director(), at);
}

void ScreenTest::tapNode(const engine::Node* node) {
    if (node == nullptr) {
        ADD_FAILURE() << "tapNode: no such node";
        return;
    }
    tap(worldCentre(*node));
}

void ScreenTest::pressBack() {
    director().keyReleased(engine::kKeyBack);
    runFrames(1);
}

// ---- finding nodes -------------------------------------------------------------------

engine::Node* ScreenTest::findPath(const engine::Node* root, std::initializer_list<int> tags) {
    const engine::Node* node = root;
    for (int tag : tags) {
        if (node == nullptr) {
            return nullptr;
        }
        node = node->childByTag(tag);
    }
    return const_cast<engine::Node*>(node);
}

engine::Node* ScreenTest::find(std::initializer_list<int> tags) {
    return findPath(director().runningScene(), tags);
}

engine::Node* ScreenTest::findClass(const engine::Node* root, const char* className) {
    if (root == nullptr) {
        return nullptr;
    }
    for (const engine::RefPtr<engine::Node>& child : root->children()) {
        const char* name = child->className();
        if (name != nullptr && std::string(name) == className) {
            return child.get();
        }
        if (engine::Node* found = findClass(child.get(), className)) {
            return found;
        }
    }
    return nullptr;
}

engine::Node* ScreenTest::findClass(const char* className) {
    return findClass(director().runningScene(), className);
}

int ScreenTest::countTag(const engine::Node* parent, int tag) {
    return static_cast<int>(childrenTagged(parent, tag).size());
}

std::vector<engine::Node*> ScreenTest::childrenTagged(const engine::Node* parent, int tag) {
    std::vector<engine::Node*> tagged;
    if (parent != nullptr) {
        for (const engine::RefPtr<engine::Node>& child : parent->children()) {
            if (child->tag() == tag) {
                tagged.push_back(child.get());
            }
        }
    }
    return tagged;
}

// ---- reading nodes -------------------------------------------------------------------

engine::Vec2 ScreenTest::worldCentre(const engine::Node& node) {
    const engine::Rect box = node.worldBoundingBox();
    return {box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f};
}

std::string ScreenTest::textOf(const engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label != nullptr ? label->text() : std::string();
}

std::string ScreenTest::pictureOf(const engine::Node* node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        return sprite->pictureName();
    }
    if (const auto* box = dynamic_cast<const engine::NinePatch*>(node)) {
        return box->pictureName();
    }
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(node)) {
        return pictureOf(item->normalFace());
    }
    return {};
}

}  // namespace screens::test
