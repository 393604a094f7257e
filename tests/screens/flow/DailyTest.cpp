// The boards of the day from the main menu: the daily page with its ticks
// and streaks, a board made off the frame and shown under the play bar, its
// solved panel (time, streak, another board, home), what is written where,
// and the keys on the new controls.
#include <gtest/gtest.h>

#include <cstdlib>  // setenv, unsetenv: the player's time zone
#include <ctime>    // tzset
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Input.h"
#include "puzzle/Board.h"
#include "puzzle/daily/CalendarDay.h"
#include "puzzle/levels/DailyBoards.h"
#include "screens/Tags.h"
#include "services/DailyRecordFile.h"
#include "services/PlayerInfo.h"
#include "tests/screens/flow/FlowFixture.h"
#include "tests/support/NamedCase.h"

namespace flowtest {
namespace {

using daily::Difficulty;
using test_support::PrintTo;

// kTestEpoch is 2023-11-14 22:13:20 UTC.
const int kTestDay = daily::DayNumber({2023, 11, 14});

// The board globals in grid notation.
std::string BoardShown() {
    // Walks the cells in index order and writes one character for each, so the result compares as
    // a whole with the cells of a made board. It reads the globals and not the nodes, so a test
    // must check board() itself to know that a board is on screen.
    std::string cells;
    for (int index = 0; index < block_horizontalNo * block_verticalNo; ++index) {
        switch (blockType[index]) {
            case puzzle::kClueCell:
                cells += '#';
                break;
            case puzzle::kColourCell:
                // The colour index becomes a digit: index 2 gives '0' + 2, which is '2'. This
                // holds for indexes 0 to 9.
                cells += static_cast<char>('0' + blockIconInsertType[index]);
                break;
            default:
                cells += '.';
        }
    }
    return cells;
}

class DailyTest : public FlowTest {
  protected:
    void SetUp() override {
        // Set before the base makes the layer. The test clock starts at 22:13:20 UTC, so in a zone
        // two hours ahead the local date would already be the 15th and kTestDay would not match.
        setTimeZone("UTC0");
        FlowTest::SetUp();
        runSeconds(1.5);  // the rate prompt's check, the logo's fade
    }
    void TearDown() override {
        // The base tears down while the zone is still set. TZ belongs to the whole process, so it
        // is cleared afterwards, or later tests would inherit it.
        FlowTest::TearDown();
        unsetenv("TZ");
        tzset();
    }
    static void setTimeZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

    engine::Menu* page() const { return menu(StartLayer::kDailyPageTag); }
    engine::Node* row(Difficulty difficulty) const {
        return findPath(page(), {static_cast<int>(difficulty)});
    }
    engine::Node* rowPart(Difficulty difficulty, int tag) const {
        // Gives null both for a missing row and for a part the row lacks, so a test that expects a
        // part to be absent must first assert the row itself.
        auto* item = dynamic_cast<engine::MenuItem*>(row(difficulty));
        return item != nullptr && item->normalFace() != nullptr
                   ? item->normalFace()->childByTag(tag)
                   : nullptr;
    }
    engine::Node* panel() const { return child(StartLayer::kCompletionTag); }
    engine::Node* anotherBoard() const {
        return findPath(panel(), {tags::CompletionPanel::kNextLevelTag});
    }
    std::string panelText(int tag) const {
        return textOf(findPath(panel(), {tags::ScreenGroup::kContainerTag, tag}));
    }
    std::string title() const {
        // The title is found by its place, second in the container, and not by a tag. A child put
        // before it would change what this returns; with fewer than two children the result is
        // empty.
        const engine::Node* container =
            findPath(child(StartLayer::kPlayBarTag), {tags::ScreenGroup::kContainerTag});
        return container != nullptr && container->children().size() > 1
                   ? textOf(container->children()[1].get())
                   : "";
    }

    void openPage() {
        tapNode(findPath(&layer(), {StartLayer::kMainMenuTag, tags::MainMenu::kDailyTag}));
        runSeconds(0.5);
        ASSERT_NE(page(), nullptr);
    }
    // Long enough for any board to be made, the play bar to arrive and the
    // board to fade in.
    void waitForBoard() { runSeconds(1.7); }
    void openBoard(Difficulty difficulty) {
        openPage();
        tapNode(row(difficulty));
        waitForBoard();
        ASSERT_NE(board(), nullptr);
    }
    // Every colour cell takes its solution colour and the board checks, then
    // the panel arrives.
    void solveShownBoard() {
        // The answer goes straight into the input array, past the taps, so CheckSolve has to be
        // called by hand. The globals must still be those of the board on screen.
        std::copy(std::begin(blockIconInsertType), std::end(blockIconInsertType),
                  std::begin(blockIconInputType));
        ASSERT_TRUE(board()->CheckSolve());
        runSeconds(1.6);
        ASSERT_NE(panel(), nullptr);
    }
    static std::string expectedBoard(int day, Difficulty difficulty, int n) {
        // Made directly, so a comparison shows which day, difficulty and number the screen used,
        // not whether the puzzle is good. n counts from 0. "none" cannot equal a shown board,
        // which has only digits, '#' and '.'.
        const std::optional<levels::DailyBoard> made = levels::MakeDailyBoard(day, difficulty, n);
        return made ? made->board.cells : "none";
    }
    static daily::DailyRecord savedRecord() { return DailyRecordFile().Load(); }
};

// ---- the daily page ------------------------------------------------------------------

TEST_F(DailyTest, PageShowsEachDifficultysTickAndStreakFromTheRecord) {
    daily::DailyRecord record;
    // The index is the difficulty, 0 for Easy. The values are the last day solved, the streak, a
    // time in seconds and the number of boards solved.
    record.progress[0] = {kTestDay, 3, 95, 7};      // solved today
    record.progress[1] = {kTestDay - 1, 5, 80, 9};  // yesterday: the streak holds
    record.progress[2] = {kTestDay - 3, 2, 70, 2};  // a gap: the streak is gone
    DailyRecordFile().Save(record);
    openPage();
    EXPECT_FALSE(menu(StartLayer::kMainMenuTag)->isEnabled());
    struct Expected {
        Difficulty difficulty;
        const char* name;
        const char* streak;
        bool tick;
    };
    // Medium keeps its stored 5 because today can still extend it, but has no tick yet. Hard was
    // last solved three days ago, so its stored 2 shows as 0. Expert has nothing stored and shows
    // 0 as well.
    for (const Expected& e : {Expected{Difficulty::Easy, "Easy", "Days in a row: 3", true},
                              Expected{Difficulty::Medium, "Medium", "Days in a row: 5", false},
                              Expected{Difficulty::Hard, "Hard", "Days in a row: 0", false},
                              Expected{Difficulty::Expert, "Expert", "Days in a row: 0", false}}) {
        SCOPED_TRACE(e.name);
        // Without this a missing row would pass for a row without a tick.
        ASSERT_NE(row(e.difficulty), nullptr);
        EXPECT_EQ(textOf(rowPart(e.difficulty, tags::DailyRow::kNameTag)), e.name);
        EXPECT_EQ(textOf(rowPart(e.difficulty, tags::DailyRow::kStreakTag)), e.streak);
        EXPECT_EQ(rowPart(e.difficulty, tags::DailyRow::kTickTag) != nullptr, e.tick);
    }
}

TEST_F(DailyTest, RowsAndBackButtonLieInsideTheWindowApart) {
    openPage();
    std::vector<engine::Rect> boxes;
    for (engine::MenuItem* button : buttonsOf(page())) {
        const engine::Rect box = button->worldBoundingBox();
        EXPECT_GE(box.minX(), 0.f);
        EXPECT_LE(box.maxX(), W());
        EXPECT_GE(box.minY(), 0.f);
        EXPECT_LE(box.maxY(), H());
        // Compares with the boxes before it, so each pair is tested once. Two boxes overlap only
        // when their ranges cross on both axes; the strict signs let edges touch, as with 0 to 10
        // and 10 to 20.
        for (const engine::Rect& other : boxes) {
            EXPECT_FALSE(box.minX() < other.maxX() && other.minX() < box.maxX() &&
                         box.minY() < other.maxY() && other.minY() < box.maxY());
        }
        boxes.push_back(box);
    }
    // Four difficulties and the back button. The count also keeps the test from passing on an
    // empty page.
    EXPECT_EQ(boxes.size(), 5u);
}

TEST_F(DailyTest, BackButtonAndBackKeyReturnToTheMainMenu) {
    // Both ways run on one layer, so the second pass also proves that the menu's daily button
    // works again after the first return.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        openPage();
        if (byKey) {
            pressBack();
        } else {
            tapNode(findPath(page(), {tags::DailyPage::kBackTag}));
        }
        runSeconds(0.5);
        EXPECT_EQ(page(), nullptr);
        EXPECT_TRUE(menu(StartLayer::kMainMenuTag)->isEnabled());
        EXPECT_EQ(menu(StartLayer::kMainMenuTag)->position(), (engine::Vec2{0.f, 0.f}));
        // The page uses up the back key; it must not reach the main menu, where it would ask about
        // leaving the game.
        EXPECT_EQ(child(StartLayer::kAlertExit), nullptr);
    }
}

// ---- the board ---------------------------------------------------------------------------

TEST_F(DailyTest, ChoosingARowPreparesTheBoardThenShowsItUnderTheDailyTitle) {
    openPage();
    tapNode(row(Difficulty::Medium));
    // Checked before waitForBoard, while the board is still to be made; afterwards the message is
    // gone.
    EXPECT_EQ(textOf(child(StartLayer::kPreparingTag)), "Preparing the board...");
    EXPECT_FALSE(page()->isEnabled()) << "a second row is not taken meanwhile";
    waitForBoard();
    EXPECT_EQ(child(StartLayer::kPreparingTag), nullptr);
    EXPECT_EQ(page(), nullptr);
    ASSERT_NE(board(), nullptr);
    EXPECT_FALSE(board()->isTutorial);
    EXPECT_EQ(BoardShown(), expectedBoard(kTestDay, Difficulty::Medium, 0));
    EXPECT_EQ(title(), "Daily \u00b7 Medium");
    EXPECT_NE(hintButton(), nullptr) << "hints from the same stock";
}

struct ZoneCase {
    const char* name;
    const char* zone;  // POSIX TZ: "XYZ-3" is three hours ahead of UTC
    int day;
};
class DailyZoneTest : public DailyTest, public testing::WithParamInterface<ZoneCase> {};

TEST_P(DailyZoneTest, TheBoardIsTheOneOfThePlayersLocalDate) {
    // The zone changes when the layer already exists, so the case ahead of UTC passes only if the
    // local date is worked out after set-up.
    setTimeZone(GetParam().zone);
    openBoard(Difficulty::Easy);
    EXPECT_EQ(BoardShown(), expectedBoard(GetParam().day, Difficulty::Easy, 0));
}

// Three hours ahead, 22:13:20 on the 14th is 01:13:20 on the 15th, hence kTestDay + 1.
INSTANTIATE_TEST_SUITE_P(Zones, DailyZoneTest,
                         testing::Values(ZoneCase{"Utc", "UTC0", kTestDay},
                                         ZoneCase{"AheadPastMidnight", "XYZ-3", kTestDay + 1}),
                         test_support::CaseName{});

// ---- solved ------------------------------------------------------------------------------

TEST_F(DailyTest, SolvedPanelShowsTheTimeAndStreakAndTheRecordIsSaved) {
    daily::DailyRecord record;
    // Last solved yesterday with a streak of 4, so a solve today continues it to 5.
    record.progress[0] = {kTestDay - 1, 4, 300, 6};
    DailyRecordFile().Save(record);
    openBoard(Difficulty::Easy);
    runSeconds(75.0);
    solveShownBoard();
    EXPECT_EQ(panelText(tags::DailySolvedContainer::kTimeTag), "Time: 1:15");
    EXPECT_EQ(panelText(tags::DailySolvedContainer::kStreakTag), "Days in a row: 5");
    // From {yesterday, 4, 300, 6}: the day moves to today, the streak grows by one, 75 seconds
    // replaces 300 and the count goes from 6 to 7. The panel shows the same 75 seconds as 1:15.
    EXPECT_EQ(savedRecord().progress[0], (daily::DailyProgress{kTestDay, 5, 75, 7}));
    EXPECT_FALSE(menu(StartLayer::kPlayBarTag)->isEnabled());
}

struct AdsCase {
    const char* name;
    double secondsOnTheBoard;
    bool interstitial;
};
class DailyAdsTest : public DailyTest, public testing::WithParamInterface<AdsCase> {};

TEST_P(DailyAdsTest, InterstitialKeepsTheCampaignsCoolDown) {
    openBoard(Difficulty::Easy);
    runSeconds(GetParam().secondsOnTheBoard);
    // This returns 1.6 seconds after the solve, with the panel present but no advertisement asked
    // for. The half second below is the span in which the call is expected, so changing either
    // wait shifts what is tested.
    solveShownBoard();
    EXPECT_EQ(hostCalls("onCB_Show"), 0) << "nothing before the panel has arrived";
    runSeconds(0.5);
    EXPECT_EQ(hostCalls("onCB_Show"), GetParam().interstitial ? 1 : 0);
}

// The two times must stay on either side of the cool-down: a solve after 60 seconds falls within
// it, one after 200 seconds beyond it.
INSTANTIATE_TEST_SUITE_P(CoolDown, DailyAdsTest,
                         testing::Values(AdsCase{"InsideTheCoolDown", 60.0, false},
                                         AdsCase{"AfterTheCoolDown", 200.0, true}),
                         test_support::CaseName{});

TEST_F(DailyTest, DailySolveLeavesTheProgressFileAndTheCampaignAlone) {
    // One solved level is saved first, so that there is a real file to compare. The size check
    // below rules out two empty reads being found equal.
    player().levelSolved[0][0] = 1;
    player().Save();
    const std::string before = dataFolder().read(PlayerInfo::kFileName);
    ASSERT_EQ(before.size(), 228u);
    openBoard(Difficulty::Hard);
    solveShownBoard();
    EXPECT_EQ(dataFolder().read(PlayerInfo::kFileName), before);
    EXPECT_EQ(hostCalls("onReportAchievement"), 0);
    // The level after the one marked above stays unsolved, so the daily solve was not booked as
    // campaign progress.
    EXPECT_EQ(player().levelSolved[0][1], 0);
}

TEST_F(DailyTest, AnotherBoardIsTheNextOfTheSameDayAndDifficulty) {
    openBoard(Difficulty::Easy);
    // Pass 1 solves board 0 and gets board 1; pass 2 solves board 1 and gets board 2. Board 2 is
    // left unsolved, so the saved count ends at 2.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        solveShownBoard();
        tapNode(anotherBoard());
        waitForBoard();
        EXPECT_EQ(panel(), nullptr);
        ASSERT_NE(board(), nullptr);
        EXPECT_EQ(BoardShown(), expectedBoard(kTestDay, Difficulty::Easy, n));
        EXPECT_EQ(title(), "Daily \u00b7 Easy");
    }
    EXPECT_EQ(savedRecord().progress[0].solvedCount, 2);
}

TEST_F(DailyTest, HomeGoesBackAndTheNextCampaignBoardIsTheCampaigns) {
    openBoard(Difficulty::Expert);
    solveShownBoard();
    tapNode(buttonsOf(panel()).at(1));  // another board, home
    runSeconds(0.6);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(child(StartLayer::kPlayBarTag), nullptr);
    EXPECT_EQ(menu(StartLayer::kMainMenuTag)->position(), (engine::Vec2{0.f, 0.f}));
    // A campaign start after a daily board shows that the daily state does not linger. Level 0 is
    // titled 1 because levels count from 0 in the code.
    startLevel(0, 0);
    EXPECT_EQ(title(), "Easy - 1");
}

TEST_F(DailyTest, ReplayFromThePauseGivesTheSameBoardOfTheDay) {
    openBoard(Difficulty::Easy);
    const std::string shown = BoardShown();
    // Calls the pause callback directly; the wait after it lets the panel arrive before its
    // buttons are tapped.
    layer().menuCallbackPause(nullptr);
    runSeconds(0.6);
    engine::Node* pause = child(StartLayer::kPauseTag);
    ASSERT_NE(pause, nullptr);
    tapNode(buttonsOf(pause).at(2));  // resume, home, replay
    runSeconds(0.6);
    // Replay must keep the same number of the day and not move on as another board does.
    EXPECT_EQ(BoardShown(), shown);
    EXPECT_EQ(title(), "Daily \u00b7 Easy");
}

// ---- keys --------------------------------------------------------------------------------

TEST_F(DailyTest, KeysReachTheButtonThePageAndARow) {
    auto press = [this](int key) {
        director().keyPressed(key);
        // One frame lets the focus settle before it is read.
        runFrames(1);
    };
    // The first navigation key only shows the ring on the default button; it takes a second key to
    // move it.
    press(engine::kKeyNext);  // the ring on play
    press(engine::kKeyRight);
    EXPECT_EQ(layer().focus().focused(),
              findPath(&layer(), {StartLayer::kMainMenuTag, tags::MainMenu::kDailyTag}));
    press(engine::kKeyActivate);
    runSeconds(0.5);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(layer().focus().focused(), row(Difficulty::Easy)) << "the ring lands on Easy";
    press(engine::kKeyDown);
    EXPECT_EQ(layer().focus().focused(), row(Difficulty::Medium));
    press(engine::kKeyActivate);
    waitForBoard();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(BoardShown(), expectedBoard(kTestDay, Difficulty::Medium, 0));
    solveShownBoard();
    // solveShownBoard returns once the panel exists, but a panel still outside the window takes no
    // keys. This gives it time to come in.
    runSeconds(0.2);
    press(engine::kKeyActivate);  // the default on the panel: another board
    waitForBoard();
    EXPECT_EQ(BoardShown(), expectedBoard(kTestDay, Difficulty::Medium, 1));
}

}  // namespace
}  // namespace flowtest
