#include "screens/InitWorld.h"

#include <cstdlib>  // std::srand for the reseed at the end of the splash
#include <string>

#include "bridge/ObjCalls.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderResources.h"
#include "screens/DailyPlay.h"
#include "screens/StartLayer.h"
#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

constexpr engine::Color3B kSplashColour = theme::kDark;
constexpr double kFadeIn = 0.5;
constexpr double kHold = 2.0;
constexpr double kFadeToMain = 0.5;
constexpr int kTraditionalChineseSlot = 2;

// The picture folder of a language slot: both Chinese slots use "TC".
std::string PictureFolderCode(int slot) {
    if (slot < 0 || slot > 3) {
        slot = 0;
    }
    return resourceLocalized[slot == 1 ? 2 : slot];
}

}  // namespace

engine::RefPtr<InitWorld> InitWorld::create() {
    engine::RefPtr<InitWorld> splash = engine::make<InitWorld>();
    splash->LoadMenu();
    return splash;
}

void InitWorld::LoadMenu() {
    const engine::Size window = engine::Director::instance().designSize();
    engine::RefPtr<engine::LayerColor> background = engine::LayerColor::create(
        {kSplashColour.r, kSplashColour.g, kSplashColour.b, 255}, window);
    background->setAnchorPoint({0.f, 0.f});
    background->setPosition(0.f, 0.f);
    addChild(background, 0, kBackgroundTag);

    const auto next =
        engine::CallFunc::create([this](engine::Node* sender) { menuCallbackNext(sender); });
    engine::RefPtr<engine::Sprite> logo = CreateSpriteA("corva_logo.png", true);
    if (!logo) {
        // Without the logo the splash keeps its length and goes on.
        runAction(engine::Sequence::create({engine::DelayTime::create(kFadeIn + kHold), next}));
        return;
    }
    logo->setAnchorPoint({0.5f, 0.5f});
    logo->setPosition(window.width / 2.f, window.height / 2.f);
    const float logoWidth = logo->contentSize().width;
    if (logoWidth + 140.f > window.width) {
        logo->setScale(window.width / (logoWidth + 200.f));
    }
    logo->setOpacity(0);
    addChild(logo, 1, kLogoTag);
    logo->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kFadeIn), engine::DelayTime::create(kHold), next}));
}

void InitWorld::menuCallbackNext(engine::Node* /*sender*/) {
    LocalizedString::Create();
    const LocalizedString* strings = LocalizedString::Share();
    const int slot = strings != nullptr ? strings->language : 0;
    // Chinese glyphs come from the fallback font of the player's script.
    engine::RenderResources::instance().text().setCjkScript(slot == kTraditionalChineseSlot
                                                                ? engine::CjkScript::Traditional
                                                                : engine::CjkScript::Simplified);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.addSearchPath("Data/" + PictureFolderCode(slot));
    files.addSearchPath("Data/EN");  // English pictures stand in for every language

    engine::Director& director = engine::Director::instance();
    std::srand(static_cast<unsigned>(director.nowSeconds()));
    PreloadSfx();
    engine::RenderResources::instance().spriteFrames().addFramesFromAtlas("ui.plist");

    PlayerInfo::Create();
    if (!PlayerInfo::share()->Load()) {
        // A first start, or a record that could not be read: that file is
        // set aside and what the record holds now is saved (a file that
        // cannot be set aside stays, and no save of this run replaces it).
        PlayerInfo::share()->SetAsideUnreadableFile();
        PlayerInfo::share()->Save();
    }
    daily_play::LoadRecord();
    ObjCalls::AdsBannerVisibled(true);

    engine::RefPtr<engine::Scene> main = engine::Scene::create();
    main->addChild(StartLayer::create());
    director.replaceScene(main, kFadeToMain, kSplashColour);
}

void InitWorld::cleanup() {
    engine::Layer::cleanup();
    removeAllChildren(true);
}
