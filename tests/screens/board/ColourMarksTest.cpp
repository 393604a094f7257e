// Colour marks on the board view: with the switch on, every fill (chosen on
// the palette, spent as a hint, revealed by the tutorial), every swatch and
// every clue badge carries the mark of its colour; with it off the board has
// none; the marks are extra children only, and the main menu's switch
// updates a board already on screen.
#include <gtest/gtest.h>

#include <cmath>  // std::pow for the relative luminance
#include <string>

#include "engine/render/Sprite.h"
#include "host/desktop/dump/JsonWriter.h"
#include "host/desktop/dump/NodeDump.h"
#include "puzzle/Board.h"
#include "screens/Tags.h"
#include "services/ColourMarks.h"
#include "tests/screens/board/BoardFixture.h"
#include "tests/support/NamedCase.h"

namespace boardtest {
namespace {

using test_support::PrintTo;

constexpr int kMarksSwitchTag = 16;
constexpr engine::Color3B kNightText{218, 237, 241};
constexpr engine::Color3B kNightBackground{81, 93, 106};

// One cell of each solution colour (cells 0..3) and a clue that no single
// fill meets, so that filling one cell never solves the board.
constexpr puzzle::BoardGrid kFourColours{4, 2,
                                         "0123"
                                         "#..."};
constexpr int kClueIndex = 4;

// The node tree below `root` as the state dump writes it.
std::string TreeDump(const engine::Node& root) {
    desktop::JsonWriter out;
    desktop::writeNode(out, root);
    return out.str();
}

void StripMarks(engine::Node& node) {
    while (node.childByTag(tags::BoardCell::kColourMarkTag) != nullptr) {
        node.removeChildByTag(tags::BoardCell::kColourMarkTag);
    }
    for (const engine::RefPtr<engine::Node>& child : node.children()) {
        StripMarks(*child);
    }
}

int CountMarks(const engine::Node& node) {
    int count = node.tag() == tags::BoardCell::kColourMarkTag ? 1 : 0;
    for (const engine::RefPtr<engine::Node>& child : node.children()) {
        count += CountMarks(*child);
    }
    return count;
}

// Relative luminance of an sRGB colour, and the contrast ratio of two colours.
double Luminance(engine::Color3B c) {
    const auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(engine::Color3B a, engine::Color3B b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ColourMarksTest : public MainLayerBoardFixture {
  protected:
    void SetUp() override {
        MainLayerBoardFixture::SetUp();
        player().hintCount = 5;
    }
    static void switchMarks(bool on) { SetColourMarksOn(on); }
    void playFourColours() {
        playLevel(0, 0);
        rebuildWith(kFourColours);
    }

    // `parent` holds exactly one mark: the plate in the scheme background
    // with the shape of `colour` on it in the text colour.
    static void expectMark(const engine::Node* parent, int colour, engine::Color3B text,
                           engine::Color3B background) {
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(countTag(parent, tags::BoardCell::kColourMarkTag), 1);
        const engine::Node* plate = parent->childByTag(tags::BoardCell::kColourMarkTag);
        EXPECT_EQ(pictureOf(plate), "mark_plate.png");
        EXPECT_EQ(plate->zOrder(), 1);
        EXPECT_EQ(plate->color(), background);
        EXPECT_FALSE(plate->cascadesColor());
        ASSERT_EQ(plate->children().size(), 1u);
        const engine::Node* shape = plate->children().front().get();
        EXPECT_EQ(pictureOf(shape), ColourMarkPicture(colour));
        EXPECT_EQ(shape->shownColor(), text);
    }
    static void expectMark(const engine::Node* parent, int colour) {
        expectMark(parent, colour, kDayText, kDayBackground);
    }
};

// ---- every fill carries the mark of its colour ----------------------------------------

enum class FillWay { Swatch, Hint, TutorialReveal };

struct FillCase {
    std::string name;
    FillWay way;
    int colour;
};

// A case named after its way of filling and its colour.
FillCase fill(FillWay way, int colour) {
    static const char* const kWays[] = {"swatch", "hint", "tutorial reveal"};
    return {std::string(kWays[static_cast<int>(way)]) + " colour " + std::to_string(colour), way,
            colour};
}

class FillMarkTest : public ColourMarksTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillMarkTest, FillCarriesTheMarkOfItsColour) {
    switchMarks(true);
    const int colour = GetParam().colour;
    const int index = colour;  // cell k of the board holds solution colour k
    switch (GetParam().way) {
        case FillWay::Swatch:
            playFourColours();
            tapCell(3 - index);  // a palette opened over another cell first
            tapCell(index);
            tapSwatch(colour);
            break;
        case FillWay::Hint:
            playFourColours();
            mainLayer().hintMode = 1;
            tapCell(index);
            EXPECT_EQ(player().hintCount, 4) << "a hint was spent";
            break;
        case FillWay::TutorialReveal:
            startTutorial();
            for (int step = 1; step < 6; ++step) {
                view_->menuCallbackTutorialNext(nullptr);
            }
            rebuildWith(kFourColours);
            view_->menuCallbackTutorialNext(nullptr);  // step 7 reveals every colour cell
            ASSERT_EQ(view_->tutorialStep, 7);
            break;
    }
    ASSERT_NE(cell(index)->childByTag(tags::BoardCell::kFillTag), nullptr);
    expectMark(cell(index), colour);
    const engine::Node* mark = cell(index)->childByTag(tags::BoardCell::kColourMarkTag);
    const engine::Rect fill =
        cell(index)->childByTag(tags::BoardCell::kFillTag)->worldBoundingBox();
    const engine::Vec2 at = worldCentre(*mark);
    EXPECT_TRUE(fill.contains(at)) << "the mark sits on its fill";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayAndColour, FillMarkTest,
    ::testing::Values(fill(FillWay::Swatch, 0), fill(FillWay::Swatch, 1), fill(FillWay::Swatch, 2),
                      fill(FillWay::Swatch, 3), fill(FillWay::Hint, 0), fill(FillWay::Hint, 1),
                      fill(FillWay::Hint, 2), fill(FillWay::Hint, 3),
                      fill(FillWay::TutorialReveal, 0), fill(FillWay::TutorialReveal, 1),
                      fill(FillWay::TutorialReveal, 2), fill(FillWay::TutorialReveal, 3)),
    test_support::CaseName{});

TEST_F(ColourMarksTest, NewColourReplacesTheMarkAndClearingRemovesIt) {
    switchMarks(true);
    playFourColours();
    tapCell(0);
    tapSwatch(1);
    tapCell(0);
    tapSwatch(2);
    expectMark(cell(0), 2);
    tapCell(0);
    tapSwatch(2);  // the colour it holds: cleared
    EXPECT_EQ(countTag(cell(0), tags::BoardCell::kColourMarkTag), 0);
    EXPECT_EQ(cell(0)->childByTag(tags::BoardCell::kFillTag), nullptr);
}

// ---- swatches and clue badges -----------------------------------------------------------

TEST_F(ColourMarksTest, EverySwatchCarriesItsColoursMarkAlsoTheOneShownEmpty) {
    switchMarks(true);
    playFourColours();
    tapCell(1);
    tapSwatch(1);
    tapCell(1);  // palette again: swatch 1 now shows empty
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        SCOPED_TRACE(colour);
        expectMark(swatch(colour), colour);
        const engine::Node* mark = swatch(colour)->childByTag(tags::BoardCell::kColourMarkTag);
        const engine::Vec2 at = worldCentre(*mark);
        const engine::Vec2 centre = worldCentre(*swatch(colour));
        EXPECT_NEAR(at.x, centre.x, 0.5f);
        EXPECT_NEAR(at.y, centre.y, 0.5f);
    }
}

TEST_F(ColourMarksTest, EachCountBadgeCarriesItsColoursMarkInItsOwnQuarter) {
    switchMarks(true);
    playFourColours();
    const engine::Node* clue = cell(kClueIndex);
    ASSERT_NE(clue, nullptr);
    ASSERT_EQ(countTag(clue, tags::BoardCell::kColourMarkTag), puzzle::kColourCount);
    const engine::Rect box = clue->worldBoundingBox();
    const float midX = box.origin.x + box.size.width / 2.f;
    const float midY = box.origin.y + box.size.height / 2.f;
    const auto marks = childrenTagged(clue, tags::BoardCell::kColourMarkTag);
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        SCOPED_TRACE(colour);
        const engine::Node* mark = marks[static_cast<std::size_t>(colour)];
        EXPECT_EQ(pictureOf(mark->children().front().get()), ColourMarkPicture(colour));
        // Colours 0 and 1 on top, 0 and 2 on the left.
        const engine::Vec2 at = worldCentre(*mark);
        EXPECT_EQ(at.x < midX, colour % 2 == 0);
        EXPECT_EQ(at.y > midY, colour < 2);
        EXPECT_TRUE(box.contains(at));
    }
}

TEST_F(ColourMarksTest, MarksTakeTheNightSchemeWhenBuiltByNight) {
    switchMarks(true);
    player().nightMode = true;
    playFourColours();
    tapCell(2);
    tapSwatch(2);
    tapCell(0);
    expectMark(cell(2), 2, kNightText, kNightBackground);
    expectMark(swatch(3), 3, kNightText, kNightBackground);
}

class MarkContrastTest : public ColourMarksTest, public ::testing::WithParamInterface<bool> {};

// Whatever the fill beneath, the shape touches only its plate.
TEST_P(MarkContrastTest, ShapeStandsAtLeastThreeToOneAgainstItsPlate) {
    switchMarks(true);
    player().nightMode = GetParam();
    playFourColours();
    // Cell 0 last: with cells 0 and 1 filled the clue is met and the board solved.
    for (int index = puzzle::kColourCount - 1; index >= 0; --index) {
        mainLayer().hintMode = 1;
        tapCell(index);
        const engine::Node* plate = cell(index)->childByTag(tags::BoardCell::kColourMarkTag);
        ASSERT_NE(plate, nullptr) << "colour " << index;
        const engine::Node* shape = plate->children().front().get();
        EXPECT_GE(Contrast(shape->shownColor(), plate->shownColor()), 3.0) << "colour " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(DayAndNight, MarkContrastTest, ::testing::Bool());

// ---- off: nothing; on: only extra children ----------------------------------------------

// The whole main layer after a round of play on the four-colour board: two
// fills, a hint, an open palette, then the tutorial's last revealed board.
class MarksAreExtraChildrenTest : public ColourMarksTest {
  protected:
    std::string playAndDump() {
        player().hintCount = 5;
        playFourColours();
        tapCell(0);
        tapSwatch(0);
        mainLayer().hintMode = 1;
        tapCell(2);
        tapCell(3);
        runSeconds(0.5);
        return TreeDump(mainLayer());
    }
    std::string tutorialAndDump(int steps) {
        startTutorial();
        for (int step = 1; step < steps; ++step) {
            view_->menuCallbackTutorialNext(nullptr);
        }
        runSeconds(1.5);
        return TreeDump(mainLayer());
    }
};

TEST_F(MarksAreExtraChildrenTest, BoardWithMarksOffHasNone) {
    switchMarks(false);
    playAndDump();
    EXPECT_EQ(CountMarks(mainLayer()), 0);
}

TEST_F(MarksAreExtraChildrenTest, BoardWithMarksOnLessItsMarksIsTheBoardWithMarksOff) {
    switchMarks(false);
    const std::string off = playAndDump();
    mainLayer().removeChildByTag(StartLayer::kGameSceneTag);
    mainLayer().removeChildByTag(StartLayer::kPlayBarTag);
    switchMarks(true);
    playAndDump();
    EXPECT_EQ(CountMarks(mainLayer()), 2 + 4 + 4) << "two fills, four swatches, one clue";
    StripMarks(mainLayer());
    EXPECT_EQ(TreeDump(mainLayer()), off);
}

class TutorialStepMarksTest : public MarksAreExtraChildrenTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(TutorialStepMarksTest, TutorialWithMarksOnLessItsMarksIsTheTutorialWithMarksOff) {
    switchMarks(false);
    const std::string off = tutorialAndDump(GetParam());
    EXPECT_EQ(CountMarks(mainLayer()), 0);
    mainLayer().removeChildByTag(StartLayer::kGameSceneTag);
    mainLayer().removeChildByTag(StartLayer::kPlayBarTag);
    mainLayer().LoadMainMenu();
    runSeconds(0.5);
    switchMarks(true);
    tutorialAndDump(GetParam());
    EXPECT_GT(CountMarks(mainLayer()), 0);
    StripMarks(mainLayer());
    EXPECT_EQ(TreeDump(mainLayer()), off);
}

// Step 1 (clue badges only), 7 (first board revealed), 9 (second board with
// its letters), 11 (a revealed under its letter), 12 (all revealed).
INSTANTIATE_TEST_SUITE_P(Steps, TutorialStepMarksTest, ::testing::Values(1, 7, 9, 11, 12));

// ---- the switch updates a board on screen --------------------------------------------------

TEST_F(ColourMarksTest, SwitchOnTheMainMenuMarksTheBoardAtOnceAndUnmarksItAgain) {
    switchMarks(false);
    playFourColours();
    tapCell(0);
    tapSwatch(0);
    tapCell(3);
    ASSERT_NE(palette(), nullptr);
    const std::string before = TreeDump(*view_);

    engine::Node* marksSwitch = findPath(&mainLayer(), {StartLayer::kMainMenuTag, kMarksSwitchTag});
    ASSERT_NE(marksSwitch, nullptr);
    mainLayer().menuCallbackBtnFunc(marksSwitch);
    EXPECT_TRUE(ColourMarksOn());
    expectMark(cell(0), 0);
    EXPECT_EQ(countTag(cell(1), tags::BoardCell::kColourMarkTag), 0) << "an empty cell has no mark";
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        expectMark(swatch(colour), colour);
    }
    EXPECT_EQ(countTag(cell(kClueIndex), tags::BoardCell::kColourMarkTag), puzzle::kColourCount);

    mainLayer().menuCallbackBtnFunc(marksSwitch);
    EXPECT_FALSE(ColourMarksOn());
    EXPECT_EQ(TreeDump(*view_), before);
}

}  // namespace
}  // namespace boardtest
