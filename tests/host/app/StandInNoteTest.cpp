// The note with a store link's address over the game's screens that can be
// showing while it does (the main menu after "more games", the exit alert,
// the rate prompt and its thank-you alert), at each window shape: it covers
// none of their buttons.
#include <gtest/gtest.h>

#include <algorithm>  // std::min, std::max for the note's bounds
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/MenuItem.h"
#include "host/desktop/activity/StandInHost.h"
#include "host/desktop/app/OverlayPainter.h"
#include "host/module/ResourceLoader.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "tests/screens/app/WindowCases.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/NamedCase.h"

namespace {

using screens::test::ScreenTest;
using screens::test::WindowCase;
using test_support::PrintTo;

// RatePrompt and Thanks both start from a prompt that is due; Thanks goes one tap further.
enum class Shown { MainMenu, ExitAlert, RatePrompt, Thanks };

struct ShownCase {
    const char* name;
    Shown shown;
};

using NoteCase = std::tuple<WindowCase, ShownCase>;

// Every button a player can see, with its box on screen.
void collectButtons(const engine::Node& node, std::vector<engine::Rect>& out) {
    // A hidden node hides what is below it, so the whole branch is dropped.
    if (!node.isShownInTree()) {
        return;
    }
    if (dynamic_cast<const engine::MenuItem*>(&node) != nullptr) {
        const engine::Rect box = node.worldBoundingBox();
        // An item without an area can't be covered, so it is left out.
        if (box.size.width > 0.f && box.size.height > 0.f) {
            out.push_back(box);
        }
    }
    for (const auto& child : node.children()) {
        collectButtons(*child, out);
    }
}

// The comparisons are strict, so boxes that only share an edge don't overlap: with a from 0 to 10
// and b starting at 10, 10 < 10 fails.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Each case pairs a window shape with a screen. The window has to go to ScreenTest's constructor,
// before show() builds the layer.
class StandInNoteTest : public ScreenTest, public testing::WithParamInterface<NoteCase> {
  protected:
    StandInNoteTest() : ScreenTest(std::get<0>(GetParam()).window) {}

    // The main layer as the end of the splash makes it, with the rate prompt
    // due or not, brought to the screen under test.
    void show(Shown shown) {
        const bool prompt = shown == Shown::RatePrompt || shown == Shown::Thanks;
        // A rate_time 3600 before the test's epoch makes the prompt due, and one 3600 after it
        // keeps the prompt away. It is stored before the layer is created, so the layer can't miss
        // it.
        settings().setInteger("rate_time", static_cast<std::int32_t>(screens::test::kTestEpoch) +
                                               (prompt ? -3600 : 3600));
        layer_ = StartLayer::create();
        ASSERT_TRUE(layer_);
        runScene(layer_);
        runSeconds(1.0);
        if (shown == Shown::ExitAlert) {
            pressBack();
            ASSERT_NE(layer_->childByTag(tags::MainLayer::kAlertExit), nullptr);
        } else if (shown == Shown::Thanks) {
            // OK on the prompt opens the store link and leads to the thank-you alert. The opened
            // address checked next proves that the tap landed.
            tapNode(find({tags::RatePrompt::kPromptTag, tags::Alert::kButtonGroupTag,
                          tags::AlertButtons::kOkTag}));
            ASSERT_FALSE(host().openedUrls().empty());
        }
        runSeconds(1.0);  // every panel has slid in
    }

    // From the rate prompt's layer, which has no tag of its own.
    engine::Node* find(std::initializer_list<int> tags) const {
        // Tries the path under each child of the main layer in turn and returns the first match,
        // or null when no child has it.
        for (const auto& child : layer_->children()) {
            if (engine::Node* node = findPath(child.get(), tags)) {
                return node;
            }
        }
        return nullptr;
    }

    // Paints the note alone into a draw list of its own and takes the smallest box around the
    // corners of its quads.
    engine::Rect noteBounds() const {
        desktop::OverlayView view;
        view.linkNote = "market://details?id=com.example.a.rather.long.package.name";
        desktop::OverlayPainter painter(module_loop::resourceLoader());
        engine::DrawList note;
        painter.paint(view, window(), note);
        // The bounds start inside out, so the first corner sets them. If nothing is drawn, the
        // height comes out as minus the window's height, which the test's check for more than 40
        // catches.
        float left = window().width;
        float right = 0.f;
        float bottom = window().height;
        float top = 0.f;
        for (const engine::DrawQuad& quad : note.quads()) {
            for (const engine::DrawVertex& corner : quad.corners) {
                left = std::min(left, corner.position.x);
                right = std::max(right, corner.position.x);
                bottom = std::min(bottom, corner.position.y);
                top = std::max(top, corner.position.y);
            }
        }
        return {left, bottom, right - left, top - bottom};
    }

    engine::RefPtr<StartLayer> layer_;
};

// Brings up the screen, gathers its buttons and compares each with the note's box. The checks on
// the way keep the test from passing on the wrong screen, with no buttons, or with no note.
TEST_P(StandInNoteTest, CoversNoButton) {
    const Shown shown = std::get<1>(GetParam()).shown;
    show(shown);
    if (shown == Shown::RatePrompt || shown == Shown::Thanks) {
        // A fatal failure inside show() ends only show(), so the alert is looked up again here,
        // after the panels have settled.
        ASSERT_NE(find({shown == Shown::Thanks ? tags::RatePrompt::kThanksTag
                                               : tags::RatePrompt::kPromptTag,
                        tags::Alert::kButtonGroupTag, tags::AlertButtons::kOkTag}),
                  nullptr);
    }
    std::vector<engine::Rect> buttons;
    // Starts from the scene and not from the alert, so buttons that still show behind a panel
    // count too.
    collectButtons(*director().runningScene(), buttons);
    ASSERT_GE(buttons.size(), 2u);
    const engine::Rect note = noteBounds();
    ASSERT_GT(note.size.height, 40.f) << "the note is drawn";
    for (const engine::Rect& button : buttons) {
        EXPECT_FALSE(overlap(note, button))
            << "a button at (" << button.origin.x << ", " << button.origin.y << ") size "
            << button.size.width << " x " << button.size.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StandInNoteTest,
    testing::Combine(screens::test::windowCases(),
                     testing::Values(ShownCase{"MainMenu", Shown::MainMenu},
                                     ShownCase{"ExitAlert", Shown::ExitAlert},
                                     ShownCase{"RatePrompt", Shown::RatePrompt},
                                     ShownCase{"Thanks", Shown::Thanks})),
    [](const testing::TestParamInfo<NoteCase>& param) {
        // Joins both names, as the window's name alone would repeat for each of the four screens.
        return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
    });

}  // namespace
