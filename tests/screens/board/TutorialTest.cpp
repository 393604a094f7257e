// The tutorial on the board view without the main layer: the thirteen steps
// and what each does to the board, the panel's geometry, the sliding texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/render/NinePatch.h"
#include "engine/render/Sprite.h"
#include "puzzle/Board.h"
#include "puzzle/Palette.h"
#include "screens/Tags.h"
#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"
#include "tests/screens/board/BoardFixture.h"
#include "tests/support/NamedCase.h"

namespace boardtest {
namespace {

using test_support::PrintTo;

// Each test opens the board with level -1, which shows the panel and runs the first step at once,
// then advances time and presses the panel's button. The text box and the current text are looked
// up again by tag for each check, because every step brings in a new label and retags the old one
// to -1. What the board should show comes from expectedBoard, and expectBoardAt holds it against
// the puzzle globals and the cell nodes. Tests that tap the button first let the panel arrive; the
// last one calls the handler directly and needs no wait.
constexpr int kTextBoxTag = 4;
constexpr int kStepTextTag = 3;
// World boxes come out of float arithmetic, so they are compared within this tolerance; plain
// positions are compared exactly.
constexpr float kNear = 1e-3f;
constexpr double kPanelArrives = 1.0;  // 0.5 s wait, 0.5 s rise
// Once this long has passed after a press, the new text is at rest and the old one has been
// removed from the box.
constexpr double kTextSlide = 0.3;

// The index is not checked here, so the caller must pass a real colour and not the no-colour
// value.
engine::Color3B paletteColour(int colour) {
    const PaletteColor& c = gamecolors[colour];
    return {c.r, c.g, c.b};
}

// Builds the key from the step, "Help4" for step 4, and reads the same string table as the panel,
// so a changed wording does not break the tests.
std::string helpText(int step) {
    return LocalizedString::Share()->GetString(int2str(step, "Help%d").c_str());
}

class TutorialTest : public BoardFixture {
  protected:
    explicit TutorialTest(engine::Size window = screens::test::kPhoneSize) : BoardFixture(window) {}
    engine::Node* panel() const { return view_->childByTag(GameScene::kTutorialPanelTag); }
    // Passes a missing panel on as null, as stepText does with a missing box, so a test can fail
    // on an ASSERT instead of crashing in the lookup.
    engine::Node* textBox() const {
        return panel() != nullptr ? panel()->childByTag(kTextBoxTag) : nullptr;
    }
    // Finds the incoming text only: a label that is sliding out carries tag -1. The cast also
    // gives null when the tagged child is no label.
    engine::Label* stepText() const {
        engine::Node* box = textBox();
        return box != nullptr ? dynamic_cast<engine::Label*>(box->childByTag(kStepTextTag))
                              : nullptr;
    }
    // The panel's only menu item.
    engine::Node* nextButton() const {
        for (const auto& child : panel()->children()) {
            // The button is recognised by its type, among the panel's direct children only. The
            // panel itself must exist, as it is not checked here.
            if (dynamic_cast<engine::MenuItem*>(child.get()) != nullptr) {
                return child.get();
            }
        }
        return nullptr;
    }
    // Taps where the button is at this moment, so the panel must have risen into the window first;
    // a missing button is not caught here.
    void pressNext() { tap(centreOf(*nextButton())); }
    std::size_t boxChildCount() const {
        const engine::Node* box = textBox();
        return box != nullptr ? box->children().size() : 0u;
    }
    std::vector<engine::Node*> boxChildrenTagged(int tag) const {
        return childrenTagged(textBox(), tag);
    }
};

// What the board shows at one step: the level, the fills by cell, the letters.
struct StepBoard {
    // -1 is the first tutorial board, three by three; -3 is the second, three by two.
    int level;
    std::map<int, int> fills;  // cell index -> colour
    bool letters;
};

// The first matching range wins. Steps 1 to 6 show the empty first board, 7 and 8 its solution, 9
// and 10 the empty second board. Step 10, for example, fails the tests for 6 and 8 and returns
// level -3 without fills.
StepBoard expectedBoard(int step) {
    // Cells 4, 6 and 7 have no entry. For a colour cell, a missing entry means that no fill is
    // expected.
    const std::map<int, int> firstSolution = {{0, 1}, {1, 2}, {2, 1}, {3, 3}, {5, 3}, {8, 3}};
    if (step <= 6) {
        return {-1, {}, false};
    }
    if (step <= 8) {
        return {-1, firstSolution, false};
    }
    if (step <= 10) {
        return {-3, {}, true};
    }
    if (step == 11) {
        return {-3, {{3, 3}}, true};
    }
    // Reveals add up: the fill of cell 3 from step 11 stays while cell 4 gets its own.
    return {-3, {{3, 3}, {4, 2}}, true};
}

// An ASSERT in here leaves only this function; the calling test goes on with its next step.
void expectBoardAt(engine::Menu* board, int step) {
    const StepBoard want = expectedBoard(step);
    EXPECT_EQ(PlayerInfo::share()->curLevel, want.level);
    EXPECT_EQ(block_horizontalNo, 3);
    // Level -1 gives 3 x 3 = 9 cells to walk below, level -3 gives 3 x 2 = 6.
    EXPECT_EQ(block_verticalNo, want.level == -1 ? 3 : 2);
    ASSERT_NE(board, nullptr);
    // The cells take no taps during the tutorial, so the player cannot colour them between steps.
    EXPECT_FALSE(board->isEnabled());
    // Both boards are expected at the same place, although the second has one row fewer.
    EXPECT_EQ(board->position(), (engine::Vec2{320.f, 668.f}));
    for (int index = 0; index < block_horizontalNo * block_verticalNo; ++index) {
        SCOPED_TRACE(index);
        // Reveals change pictures only.
        EXPECT_EQ(blockIconInputType[index], puzzle::kNoColour);
        engine::Node* cell = board->childByTag(index);
        // An index without a node has nothing drawn to compare; its input value has already been
        // checked above.
        if (cell == nullptr) {
            continue;
        }
        if (blockType[index] == puzzle::kClueCell) {
            EXPECT_EQ(cell->opacity(), 255);  // no solve check runs
            continue;
        }
        // Null both when the cell has no fill child and when that child is not a sprite.
        auto* fill = dynamic_cast<engine::Sprite*>(cell->childByTag(tags::BoardCell::kFillTag));
        const auto wanted = want.fills.find(index);
        if (wanted == want.fills.end()) {
            EXPECT_EQ(fill, nullptr);
        } else {
            ASSERT_NE(fill, nullptr);
            EXPECT_EQ(fill->color(), paletteColour(wanted->second));
        }
    }
}

TEST_F(TutorialTest, ThirteenStepsAndTheirBoardActions) {
    openBoard(0, -1);
    runSeconds(kPanelArrives);
    for (int step = 1; step <= 13; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Step 1 has run by itself when the board opened, so only steps 2 to 13 need a press.
        if (step > 1) {
            pressNext();
            runSeconds(kTextSlide);
        }
        EXPECT_EQ(view_->tutorialStep, step);
        ASSERT_NE(stepText(), nullptr);
        // This alone would also pass if both sides came back as the bare key, which the next check
        // rules out.
        EXPECT_EQ(textOf(stepText()), helpText(step));
        EXPECT_NE(textOf(stepText()), int2str(step, "Help%d"));  // the table has the text
        expectBoardAt(board(), step);
    }
    // Every press clicks, and so does the automatic first step.
    EXPECT_EQ(openingSounds_, std::vector<std::string>{"click.mp3"});
    // Thirteen steps less the automatic first one make twelve presses.
    EXPECT_EQ(takeSounds(), std::vector<std::string>(12, "click.mp3"));
}

TEST_F(TutorialTest, SecondBoardFadesInWithItsCellsLettered) {
    openBoard(0, -1);
    runSeconds(kPanelArrives);
    for (int step = 2; step <= 9; ++step) {
        // No time is run between the presses, so step 9 is reached with the new board's fade
        // hardly begun.
        pressNext();
    }
    ASSERT_EQ(view_->tutorialStep, 9);
    // An upper bound and not 0, as the fade may already have moved on a little.
    EXPECT_LT(board()->opacity(), 40);
    struct Letter {
        int index;
        const char* text;
    };
    // These are the two cells that steps 11 and 12 reveal.
    for (const Letter letter : {Letter{3, "a"}, Letter{4, "b"}}) {
        SCOPED_TRACE(letter.text);
        engine::Node* cell = board()->childByTag(letter.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->scaleX(), 0.95f);
        engine::Label* label = nullptr;
        // The letter is found by its type, as the test relies on no tag for it.
        for (const auto& child : cell->children()) {
            if (auto* found = dynamic_cast<engine::Label*>(child.get())) {
                label = found;
            }
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), letter.text);
        EXPECT_FLOAT_EQ(label->fontSize(), 80.f);
        EXPECT_EQ(label->color(), kDayText);
        // The position is in the cell's own coordinates, so half the content size is its centre
        // whatever the cell's scale.
        EXPECT_EQ(label->position(), (engine::Vec2{cell->contentSize().width / 2.f,
                                                   cell->contentSize().height / 2.f}));
        // Drawn last: above the ring and any fill.
        EXPECT_EQ(cell->children().back().get(), label);
    }
    runSeconds(0.5);
    EXPECT_EQ(board()->opacity(), 255);
    // Step 11's reveal goes beneath the letter.
    pressNext();
    // From step 9, these two presses lead through step 10 to step 11, which fills cell 3.
    pressNext();
    engine::Node* a = board()->childByTag(3);
    // Children are drawn in order, so the fill must be first and the label last; a fill added at
    // the end would hide the letter.
    EXPECT_EQ(a->children().front()->tag(), tags::BoardCell::kFillTag);
    EXPECT_NE(dynamic_cast<engine::Label*>(a->children().back().get()), nullptr);
}

struct PanelCase {
    const char* name;
    engine::Size window;
    // World coordinates with the panel at rest; negative means below the window. The box is half
    // the window high: 452 - (-116) = 568 for a height of 1136.
    float boxBottom;
    float boxTop;
    // 30 units under the box's top in each case, such as 452 - 30 = 422.
    float textTop;
    // Position within the panel: 120 units from the right edge, so 640 - 120 = 520.
    engine::Vec2 nextButton;
};

class TutorialPanelTest : public TutorialTest, public testing::WithParamInterface<PanelCase> {
  protected:
    // The parameter is set before the fixture is constructed, so it can already choose the window
    // here.
    TutorialPanelTest() : TutorialTest(GetParam().window) {}
};

TEST_P(TutorialPanelTest, RisesIntoPlaceWithTheTextUnderTheBoxTop) {
    const PanelCase& c = GetParam();
    openBoard(0, -1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->zOrder(), 0);
    // Lowered by half the window, the box is wholly out of sight: on the phone its top is at 452 -
    // 568 = -116.
    EXPECT_EQ(panel()->position(), (engine::Vec2{0.f, -c.window.height / 2.f}));
    // Still inside the 0.5 s wait, so the panel must not have moved.
    runSeconds(0.45);
    EXPECT_EQ(panel()->position(), (engine::Vec2{0.f, -c.window.height / 2.f}));
    runSeconds(kPanelArrives - 0.45);
    EXPECT_EQ(panel()->position(), (engine::Vec2{0.f, 0.f}));

    auto* box = dynamic_cast<engine::NinePatch*>(textBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pictureName(), "big_button.png");
    EXPECT_EQ(box->color(), (engine::Color3B{92, 198, 228}));
    // The expected edges hold only now that the panel is at rest; earlier the box would be
    // measured lower.
    const engine::Rect boxArea = box->worldBoundingBox();
    EXPECT_NEAR(boxArea.minX(), 0.f, kNear);
    EXPECT_NEAR(boxArea.maxX(), c.window.width, kNear);
    EXPECT_NEAR(boxArea.minY(), c.boxBottom, kNear);
    EXPECT_NEAR(boxArea.maxY(), c.boxTop, kNear);

    engine::Label* text = stepText();
    ASSERT_NE(text, nullptr);
    // Anchored at its top centre, the text keeps its first line in place and grows downward.
    EXPECT_EQ(text->anchorPoint(), (engine::Vec2{0.5f, 1.f}));
    EXPECT_FLOAT_EQ(text->width(), 600.f);
    EXPECT_EQ(text->alignment(), engine::TextAlign::Left);
    EXPECT_NEAR(text->worldBoundingBox().maxY(), c.textTop, kNear);
    EXPECT_NEAR(centreOf(*text).x, c.window.width / 2.f, kNear);
    // White on the blue box: the box's tint does not reach its text.
    EXPECT_EQ(text->shownColor(), engine::kWhite);

    engine::Node* next = nextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->rotation(), -90.f);
    EXPECT_EQ(next->position(), c.nextButton);
    // nextButton returns only menu items, so the inner cast cannot give null once the button has
    // been found.
    auto* face = dynamic_cast<engine::Sprite*>(dynamic_cast<engine::MenuItem*>(next)->normalFace());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pictureName(), "btn_down.png");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TutorialPanelTest,
    testing::Values(
        PanelCase{"Phone_640x1136", {640.f, 1136.f}, -116.f, 452.f, 422.f, {520.f, 190.f}},
        PanelCase{"Tall_720x1280", {720.f, 1280.f}, -80.f, 560.f, 530.f, {600.f, 226.f}},
        PanelCase{"Tablet_852x1136", {852.f, 1136.f}, -116.f, 452.f, 422.f, {732.f, 190.f}}),
    test_support::CaseName{});

TEST_F(TutorialTest, NewTextSlidesInFromTheRightAndTheOldOneLeaves) {
    openBoard(0, -1);
    runSeconds(kPanelArrives);
    engine::Label* first = stepText();
    ASSERT_NE(first, nullptr);
    // Coordinates within the box: it is 568 high and the text hangs 30 below its top, 568 - 30 =
    // 538.
    EXPECT_EQ(first->position(), (engine::Vec2{320.f, 538.f}));

    pressNext();
    engine::Label* second = stepText();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->tag(), -1);
    // Both labels are already moving here, so the checks ask for the side of the centre and not
    // for an exact place.
    EXPECT_GT(second->position().x, 320.f);
    EXPECT_LT(first->position().x, 320.f);
    runSeconds(kTextSlide);
    // The old label is no longer touched after the slide: it has left the box, and `first` is a
    // plain pointer that does not keep it alive.
    EXPECT_EQ(second->position(), (engine::Vec2{320.f, 538.f}));
    EXPECT_EQ(boxChildCount(), 1u);  // the old text is gone
}

// The first step says where the shapes switch is and what it does, as the
// Chinese texts do, in at most three lines of the panel.
TEST_F(TutorialTest, FirstStepSaysWhereTheShapesSwitchIsAndWhatItDoes) {
    openBoard(0, -1);
    // The text is there without any wait, because opening the board runs step 1 even while the
    // panel is below the window.
    engine::Label* first = stepText();
    ASSERT_NE(first, nullptr);
    const std::string text = textOf(first);
    EXPECT_NE(text.find("Welcome"), std::string::npos) << text;
    EXPECT_NE(text.find("shapes switch"), std::string::npos) << text;
    EXPECT_NE(text.find("main menu"), std::string::npos) << text;
    EXPECT_NE(text.find("shape on each colour"), std::string::npos) << text;
    EXPECT_GE(first->lineCount(), 1);
    EXPECT_LE(first->lineCount(), 3) << text;
}

TEST_F(TutorialTest, PlaceholderGivesWayToTheFirstText) {
    openBoard(0, -1);
    // Looked up before any time is run, since the empty label is removed as soon as its slide out
    // ends.
    std::vector<engine::Node*> leaving = boxChildrenTagged(-1);
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_NE(dynamic_cast<engine::Label*>(leaving.front()), nullptr);
    EXPECT_EQ(textOf(leaving.front()), "");
    // Starts just off the right edge, at (960, 538), and is on its way in.
    engine::Label* first = stepText();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->position().x, 900.f);
    EXPECT_EQ(first->position().y, 538.f);
    // The text's slide does not wait for the panel: 0.3 s lies within the panel's own 0.5 s wait.
    runSeconds(kTextSlide);
    EXPECT_TRUE(boxChildrenTagged(-1).empty());
}

TEST_F(TutorialTest, FastPressesLeaveOnlyTheNewestTextTagged) {
    openBoard(0, -1);
    runSeconds(kPanelArrives);
    // Three presses in a row lead from step 1 to step 4 and leave the labels of steps 1, 2 and 3
    // on their way out together.
    pressNext();
    pressNext();
    pressNext();
    EXPECT_EQ(view_->tutorialStep, 4);
    ASSERT_EQ(boxChildrenTagged(kStepTextTag).size(), 1u);
    EXPECT_EQ(textOf(stepText()), helpText(4));
    EXPECT_EQ(boxChildrenTagged(-1).size(), 3u);  // still sliding out
    runSeconds(kTextSlide);
    EXPECT_EQ(boxChildCount(), 1u);
    EXPECT_EQ(textOf(stepText()), helpText(4));
}

// Without the main layer the press after step 13 has nobody to close the
// tutorial; the board view stays as it was.
TEST_F(TutorialTest, PressAfterTheLastStepWithoutTheMainLayerIsQuiet) {
    openBoard(0, -1);
    for (int step = 2; step <= 14; ++step) {
        // Thirteen direct calls, from step 2 up to one past the last. Without taps the panel need
        // not have arrived.
        view_->menuCallbackTutorialNext(nullptr);
    }
    // The counter still moves on to 14, while the text stays at step 13 and the level at the
    // second board's -3.
    EXPECT_EQ(view_->tutorialStep, 14);
    runSeconds(kTextSlide);
    EXPECT_EQ(textOf(stepText()), helpText(13));
    EXPECT_EQ(player().curLevel, -3);
}

}  // namespace
}  // namespace boardtest
