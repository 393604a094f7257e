/*
 * Builds the busy scene in two steps: it paints an atlas of discs and registers its 64 frames by
 * name, then lays out a grid of sprites that look those frames up. Every sprite shares the one
 * atlas picture, while each label has a text of its own. The frames go into the shared frame cache
 * of the render resources, so these must be ready before the call and the frames must be added
 * before the first sprite is made.
 */
#include "bench/engine_render/BusyScene.h"

#include <SDL.h>

#include <cmath>  // std::sqrt for the soft disc edges
#include <cstdint>
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Sprite.h"

namespace engine::bench {
namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf";

// 64 soft-edged white discs in 128-pixel cells, added as frames "disc_N.png".
void addAtlasFrames() {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1024; ++x) {
            // Pixels 0 to 127 of a cell have their centre at 63.5.
            const float dx = static_cast<float>(x % 128) - 63.5f;
            const float dy = static_cast<float>(y % 128) - 63.5f;
            // Alpha falls over the last pixel of a 60-pixel radius: at distance 59 it is 255, at
            // 59.5 it is 127, and from 60 on it is 0.
            const float edge = 60.f - std::sqrt(dx * dx + dy * dy);
            const auto alpha =
                static_cast<std::uint32_t>(std::fmin(std::fmax(edge, 0.f), 1.f) * 255.f);
            // The index takes rows to be 1024 pixels long with no padding between them.
            pixels[y * 1024 + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    const std::shared_ptr<Picture> atlas = Picture::fromSurface(std::move(surface));
    SpriteFrameCache& frames = RenderResources::instance().spriteFrames();
    for (int i = 0; i < 64; ++i) {
        // Eight cells to a row: frame 10 is column 2, row 1, at (256, 128).
        frames.addFrame("disc_" + std::to_string(i) + ".png",
                        SpriteFrame{atlas, {(i % 8) * 128, (i / 8) * 128, 128, 128}});
    }
}

}  // namespace

RefPtr<Scene> makeBusyScene(bool spinning) {
    addAtlasFrames();
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({218, 237, 241, 255}));
    int labels = 0;
    for (int i = 0; i < kSprites; ++i) {
        RefPtr<Sprite> button =
            Sprite::createWithSpriteFrameName("disc_" + std::to_string(i % 64) + ".png");
        button->setPosition(static_cast<float>(50 + (i % 10) * 60),
                            static_cast<float>(1000 - (i / 10) * 48));
        button->setScale(44.f / 128.f);
        // The remainders keep the sums at 249 and 245 at most, within a byte.
        button->setColor({static_cast<std::uint8_t>(80 + i % 170), 93,
                          static_cast<std::uint8_t>(106 + i % 140)});
        button->setOpacity(i % 4 == 0 ? 128 : 255);
        if (i % 3 == 0) {
            button->setRotation(static_cast<float>(i % 7) * 3.f);
            if (spinning) {
                button->runAction(RepeatForever::create(RotateBy::create(1.0, 90.f)));
            }
        }
        // Two in five of 200 sprites is exactly 80, so the cap only bites if kSprites grows or
        // kLabels shrinks.
        if (i % 5 < 2 && labels < kLabels) {
            RefPtr<Label> label = Label::create(std::to_string(++labels), kFont, 36);
            label->setColor({81, 93, 106});
            label->setCascadeOpacityEnabled(false);
            label->setPosition(64, 64);  // the centre of the unscaled disc
            // Undoes the button's scale of 44/128, so the text appears at its own size.
            label->setScale(128.f / 44.f);
            // Keeps the button's tint and half transparency off its label.
            button->setCascadeOpacityEnabled(false);
            button->setCascadeColorEnabled(false);
            button->addChild(label);
        }
        scene->addChild(button);
    }
    return scene;
}

}  // namespace engine::bench
