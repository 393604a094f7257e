// The rate prompt: the "rate_time" schedule on the virtual clock, the prompt's
// layout, its answers (cancel, confirm, the star area), the thank-you alert
// and the fade-out, and dates past 32 bits of seconds.
#include "screens/RateAppLayer.h"

#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/render/Label.h"
#include "screens/CCAlert.h"
#include "screens/Tags.h"
#include "services/LocalizedString.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/NamedCase.h"

namespace {

using screens::test::kTestEpoch;
using screens::test::ScreenTest;
using test_support::PrintTo;

// Settings key holding the epoch second at which the next prompt is due. The tests write it
// directly to choose a situation and read it back through stored().
constexpr const char* kKey = "rate_time";

// Keeps one plain layer running as the scene and puts a fresh RateAppLayer on it for each
// simulated start. Time moves in two ways: runSeconds plays frames, while clock().advance jumps
// the clock between starts.
class RatePromptTest : public ScreenTest {
  protected:
    explicit RatePromptTest(engine::Size window = screens::test::kPhoneSize) : ScreenTest(window) {}

    void SetUp() override {
        ScreenTest::SetUp();
        screen = engine::Layer::create();
        runScene(screen);
        runFrames(1);
    }

    // A start of the game: a new rate layer, checked 0.3 s later.
    void startGame() {
        // Replaces the pointer but does not remove the previous layer from the screen, so a test
        // that starts twice leaves the older layer to finish by itself. A failed ASSERT here
        // returns from this helper only, not from the calling test.
        layer = RateAppLayer::create();
        ASSERT_TRUE(layer);
        screen->addChild(layer, 1);
        // The layer looks at the stored time 0.3 s after it is added, so on return the decision
        // has just been made.
        runSeconds(0.3);
    }
    // Null when no child has the tag and also when the child is not a CCAlert, so one check
    // against nullptr covers both.
    CCAlert* alert(int tag) const { return dynamic_cast<CCAlert*>(layer->childByTag(tag)); }
    // The node that holds the prompt's box, buttons, labels and stars. It is looked up by tags on
    // each call, because the prompt stops being found under its tag once it is answered.
    engine::Node* group() const {
        return findPath(layer.get(), {RateAppLayer::kPromptTag, CCAlert::kButtonGroupTag});
    }
    // Taps the button on screen instead of calling its handler, so the alert has to have settled
    // in place first. Callers run 0.3 s between the alert's appearance and the tap.
    void answer(int alertTag, int buttonTag) {
        tapNode(findPath(layer.get(), {alertTag, CCAlert::kButtonGroupTag, buttonTag}));
    }
    // The RefPtr below keeps the layer alive after it has left the scene, so asking for its parent
    // stays valid then.
    bool layerIsOnScreen() const { return layer->parent() != nullptr; }
    // Looks the key up among the raw entries so that a missing key (nullopt) differs from a stored
    // 0. The 64-bit result lets times past the 32-bit range compare without wrapping.
    static std::optional<std::int64_t> stored() {
        const auto& entries = settings().entries();
        const auto it = entries.find(kKey);
        return it != entries.end() ? std::optional(it->second) : std::nullopt;
    }
    static std::string text(const char* key) { return LocalizedString::Share()->GetString(key); }

    engine::RefPtr<engine::Layer> screen;
    engine::RefPtr<RateAppLayer> layer;
};

// ---- schedule ---------------------------------------------------------------------------

struct ScheduleCase {
    const char* name;
    std::optional<std::int32_t> before;  // relative to now; nothing: no key
    bool absolute;                       // `before` is a value, not relative to now
    bool prompts;
    // Expected entry after the check. For a case that prompts it equals `before`, since showing
    // the prompt alone does not reschedule.
    std::optional<std::int32_t> after;  // relative to now
};
class RateScheduleTest : public RatePromptTest,
                         public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(RateScheduleTest, CheckDecidesFromTheStoredTime) {
    const ScheduleCase& c = GetParam();
    const auto now = static_cast<std::int32_t>(kTestEpoch);
    if (c.before) {
        // "Negative" stores -5 itself, while "LongPast" stores now - 100'000.
        settings().setInteger(kKey, c.absolute ? *c.before : now + *c.before);
    }
    layer = RateAppLayer::create();
    screen->addChild(layer, 1);
    // Stops just short of the check; the 0.05 s below completes the 0.3 s.
    runSeconds(0.25);
    EXPECT_EQ(stored(),
              c.before ? std::optional(c.absolute ? *c.before : now + *c.before) : std::nullopt)
        << "nothing happens before 0.3 s";
    runSeconds(0.05);
    EXPECT_EQ(layer->childByTag(RateAppLayer::kPromptTag) != nullptr, c.prompts);
    // A missing, zero or negative time is replaced by now + 900, fifteen minutes ahead. A positive
    // time is kept, whether it is due or not. The 0.3 s already played does not change the whole
    // second, so `now` still serves as the base.
    EXPECT_EQ(stored(), c.after ? std::optional(now + *c.after) : std::nullopt);

    // Without a prompt the fade starts at the check and lasts one second, so 1.05 s covers it.
    // With a prompt the layer stays until there is an answer.
    runSeconds(1.05);
    EXPECT_EQ(layerIsOnScreen(), c.prompts) << "without a prompt the layer fades out and goes";
}

// "OneSecondAhead" and "EqualToNow" fix the boundary: a stored time equal to the current second is
// already due, one second later is not.
INSTANTIATE_TEST_SUITE_P(RateTime, RateScheduleTest,
                         ::testing::Values(ScheduleCase{"Absent", std::nullopt, false, false, 900},
                                           ScheduleCase{"Zero", 0, true, false, 900},
                                           ScheduleCase{"Negative", -5, true, false, 900},
                                           ScheduleCase{"OneSecondAhead", 1, false, false, 1},
                                           ScheduleCase{"EqualToNow", 0, false, true, 0},
                                           ScheduleCase{"LongPast", -100'000, false, true,
                                                        -100'000}),
                         test_support::CaseName{});

TEST_F(RatePromptTest, FirstScheduleFadesTheLayerOutOverASecond) {
    startGame();
    // Half-way through the one-second fade the opacity has to lie strictly between its ends; the
    // later 0.55 s brings the total to 1.05 s.
    runSeconds(0.5);
    EXPECT_GT(layer->opacity(), 0);
    EXPECT_LT(layer->opacity(), 255);
    EXPECT_TRUE(layerIsOnScreen());
    runSeconds(0.55);
    EXPECT_FALSE(layerIsOnScreen());
}

TEST_F(RatePromptTest, FirstStartSchedulesAndAStartFifteenMinutesLaterPrompts) {
    startGame();
    EXPECT_EQ(stored(), kTestEpoch + 900);
    // The first start leaves the clock at 0.3 s. Adding 899 and the next start's 0.3 s puts the
    // second check at 899.6 s, before the 900 s mark. One more second and another 0.3 s put the
    // third at 900.9 s, which is due.
    clock().advance(899.0);
    startGame();
    EXPECT_EQ(alert(RateAppLayer::kPromptTag), nullptr);
    clock().advance(1.0);
    startGame();
    EXPECT_NE(alert(RateAppLayer::kPromptTag), nullptr);
}

TEST_F(RatePromptTest, TimeThatWouldNotBePositiveIsNotStored) {
    // About -1'000 + 900 gives -100, and a time that is not positive would read as "not
    // scheduled", so the key stays absent.
    clock().setEpochSeconds(-1'000);
    startGame();
    EXPECT_EQ(stored(), std::nullopt);
}

// ---- dates past 32 bits of seconds ----------------------------------------------------

// 19 Jan 2038, 03:14:07 UTC.
constexpr std::int64_t kLast32BitSecond = std::numeric_limits<std::int32_t>::max();

// How the prompt is answered: Postpone taps cancel, Rate taps confirm and then dismisses the
// thanks.
enum class Answer { Postpone, Rate };

struct DateCase {
    const char* name;
    // Epoch second of the very first start, when no time is stored yet.
    std::int64_t firstStart;
    Answer answer;
    // Seconds from the answer to the next prompt: 86'400 for a day, 8'640'000 for a hundred days.
    std::int64_t delay;
};
class RateDateTest : public RatePromptTest, public ::testing::WithParamInterface<DateCase> {
  protected:
    // Moves the clock so that the next check runs `seconds` before `when`
    // (startGame's 0.3 s included).
    void startGameBefore(std::int64_t when, std::int64_t seconds) {
        // nowSeconds() counts whole seconds, so the clock keeps its fraction across the jump.
        // After a first start at 0.3 s, a target of 900 with a margin of 1 advances 899 s, and the
        // check runs at 899.6 s.
        clock().advance(static_cast<double>(when - director().nowSeconds() - seconds));
        startGame();
    }
};

TEST_P(RateDateTest, EachDelayHoldsWhateverTheDate) {
    const DateCase& c = GetParam();
    clock().setEpochSeconds(c.firstStart);
    startGame();
    ASSERT_EQ(stored(), c.firstStart + 900) << "the first schedule";
    startGameBefore(c.firstStart + 900, 1);
    EXPECT_EQ(alert(RateAppLayer::kPromptTag), nullptr);
    clock().advance(1.0);
    startGame();
    ASSERT_NE(alert(RateAppLayer::kPromptTag), nullptr);
    // Lets the prompt's panel arrive before its button is tapped.
    runSeconds(0.3);

    if (c.answer == Answer::Postpone) {
        answer(RateAppLayer::kPromptTag, tags::AlertButtons::kCancelTag);
    } else {
        answer(RateAppLayer::kPromptTag, tags::AlertButtons::kOkTag);
        // The thanks alert needs the same time to settle. The hundred days are stored only when it
        // is dismissed, so this second tap cannot be skipped.
        runSeconds(0.3);
        answer(RateAppLayer::kThanksTag, tags::AlertButtons::kOkTag);
    }
    // Read after the tap, because the delay counts from the moment of the answer and the frames
    // played so far have moved the clock.
    const std::int64_t next = director().nowSeconds() + c.delay;
    ASSERT_EQ(stored(), next);
    runSeconds(1.25);

    // The fraction left on the clock plus the start's 0.3 s can carry into the next whole second.
    // With a margin of two seconds the check still falls before `next`.
    startGameBefore(next, 2);
    EXPECT_EQ(alert(RateAppLayer::kPromptTag), nullptr) << "not before its time";
    clock().advance(2.0);
    startGame();
    EXPECT_NE(alert(RateAppLayer::kPromptTag), nullptr) << "due at its time";
}

// The cases cross the 32-bit limit at different steps. For 11 Oct 2037, 2'138'900'000 + 8'640'000
// is 2'147'540'000, above 2'147'483'647, although the first schedule still fits. Starting at the
// limit minus 899, the first schedule of 900 s already lands one second past it.
INSTANTIATE_TEST_SUITE_P(
    Dates, RateDateTest,
    ::testing::Values(
        DateCase{"PostponedToday", kTestEpoch, Answer::Postpone, 86'400},
        DateCase{"RatedToday", kTestEpoch, Answer::Rate, 8'640'000},
        // From 11 Oct 2037 a hundred days reach past the last 32-bit second.
        DateCase{"RatedOn11Oct2037", 2'138'900'000, Answer::Rate, 8'640'000},
        DateCase{"PostponedOn18Jan2038", kLast32BitSecond - 86'400, Answer::Postpone, 86'400},
        // The first schedule itself is past it.
        DateCase{"PostponedFrom19Jan2038", kLast32BitSecond - 899, Answer::Postpone, 86'400},
        DateCase{"RatedAfter19Jan2038", kLast32BitSecond + 1, Answer::Rate, 8'640'000},
        DateCase{"PostponedIn2100", 4'102'444'800, Answer::Postpone, 86'400}),
    test_support::CaseName{});

// ---- layout -------------------------------------------------------------------------------

struct PromptCase {
    const char* name;
    engine::Size window;
    // Horizontal centre of the prompt, half the window's width: 320 for 640, 426 for 852.
    float cx;
    float titleY;
    // Vertical distance between neighbouring rows: title, first message, stars, second message.
    float step;
};
class PromptLayoutTest : public RatePromptTest, public ::testing::WithParamInterface<PromptCase> {
  protected:
    // The window size has to reach ScreenTest's constructor. GetParam() can be used here because
    // GoogleTest sets the parameter before it constructs the fixture.
    PromptLayoutTest() : RatePromptTest(GetParam().window) {}
};

TEST_P(PromptLayoutTest, TitleMessagesStarsAndTheStarButtonFollowTheIntegerLayout) {
    const PromptCase& c = GetParam();
    // Due one second ago, so the first start prompts.
    settings().setInteger(kKey, static_cast<std::int32_t>(kTestEpoch) - 1);
    startGame();
    const CCAlert* prompt = alert(RateAppLayer::kPromptTag);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->zOrder(), 0);
    EXPECT_EQ(prompt->alertType, AlertYesNo);
    // The alert's own message stays empty; the prompt's texts are separate labels added to the
    // button group.
    EXPECT_EQ(prompt->message, "");
    ASSERT_NE(group(), nullptr);
    // The indexes below rely on the order of the children: 0 box, 1 confirm, 2 cancel, 3 title, 4
    // first message, 5 to 9 stars, 10 star area, 11 second message.
    const auto& nodes = group()->children();
    ASSERT_EQ(nodes.size(), 12u) << "box, confirm, cancel, then the nine of the prompt";

    struct Row {
        const char* key;
        float size;
        float y;
    };
    // On the phone the rows lie at 362, 320 and 236; the gap at two steps, 278, is the stars' row.
    const Row rows[] = {{"dlg_rateAppTitle", 38.f, c.titleY},
                        {"dlg_rateAppMsg1", 30.f, c.titleY - c.step},
                        {"dlg_rateAppMsg2", 32.f, c.titleY - 3.f * c.step}};
    const engine::Node* labels[] = {nodes[3].get(), nodes[4].get(), nodes[11].get()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].key);
        const auto* label = dynamic_cast<const engine::Label*>(labels[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text(rows[i].key));
        EXPECT_EQ(label->fontFile(), "font/Dosis-Bold.ttf");
        EXPECT_EQ(label->fontSize(), rows[i].size);
        EXPECT_EQ(label->alignment(), engine::TextAlign::Center);
        EXPECT_EQ(label->position(), (engine::Vec2{c.cx, rows[i].y}));
    }

    const float starY = c.titleY - 2.f * c.step;
    for (int i = 0; i < 5; ++i) {
        const engine::Node* star = nodes[5 + static_cast<std::size_t>(i)].get();
        EXPECT_EQ(pictureOf(star), "star.png");
        EXPECT_EQ(star->scaleX(), 0.6f);
        EXPECT_EQ(star->scaleY(), 0.6f);
        // Five stars 70 units apart, centred on cx: on the phone their x runs 180, 250, 320, 390,
        // 460.
        EXPECT_EQ(star->position(),
                  (engine::Vec2{c.cx - 140.f + 70.f * static_cast<float>(i), starY}));
    }

    // One invisible menu item over the whole row takes the taps, not the stars themselves. It is a
    // star picture stretched to 350 by 70, five slots of 70, so it reaches 175 units to either
    // side of cx.
    const auto* area = dynamic_cast<const engine::MenuItem*>(nodes[10].get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(pictureOf(area), "star.png");
    EXPECT_EQ(pictureOf(area->selectedFace()), "star.png");
    EXPECT_EQ(area->opacity(), 0);
    EXPECT_EQ(area->position(), (engine::Vec2{c.cx, starY}));
    EXPECT_NEAR(area->boundingBox().size.width, 350.f, 1e-3f);
    EXPECT_NEAR(area->boundingBox().size.height, 70.f, 1e-3f);
}

// "Tablet" differs from "Phone" only in width and keeps its rows; "Tall" is higher, which raises
// the title and widens the steps.
INSTANTIATE_TEST_SUITE_P(
    Windows, PromptLayoutTest,
    ::testing::Values(PromptCase{"Phone", {640.f, 1136.f}, 320.f, 362.f, 42.f},
                      PromptCase{"Tablet", {852.f, 1136.f}, 426.f, 362.f, 42.f},
                      PromptCase{"Tall", {640.f, 1386.6666f}, 320.f, 518.f, 58.f}),
    test_support::CaseName{});

TEST_F(RatePromptTest, StarsSitAtTheirPlacesOnThePhone) {
    settings().setInteger(kKey, static_cast<std::int32_t>(kTestEpoch));
    startGame();
    // World positions are only final once the panel has arrived.
    runSeconds(0.3);
    std::vector<engine::Vec2> centres;
    for (const auto& node : group()->children()) {
        // The tap area shows the same picture at opacity 0, so the opacity test leaves just the
        // five visible stars.
        if (pictureOf(node.get()) == "star.png" && node->opacity() > 0) {
            centres.push_back(worldCentre(*node));
        }
    }
    EXPECT_EQ(centres,
              (std::vector<engine::Vec2>{
                  {180.f, 278.f}, {250.f, 278.f}, {320.f, 278.f}, {390.f, 278.f}, {460.f, 278.f}}));
}

// ---- answers --------------------------------------------------------------------------

class RatePromptShownTest : public RatePromptTest {
  protected:
    // Starts each test with the prompt due and settled on screen. If the assertion on the prompt
    // fails, GoogleTest does not run the test body.
    void SetUp() override {
        RatePromptTest::SetUp();
        settings().setInteger(kKey, kPast);
        startGame();
        ASSERT_NE(alert(RateAppLayer::kPromptTag), nullptr);
        runSeconds(0.3);  // the panel is up
    }
    static std::string storeLink() {
        return std::string("market://details?id=") + pexiro::settings::kPackageName;
    }
    // State right after a confirm or a tap on the stars. Comparing the whole list of opened
    // addresses also shows that the store page was opened once, not twice.
    void expectThanksAndStoreLink() {
        const CCAlert* thanks = alert(RateAppLayer::kThanksTag);
        ASSERT_NE(thanks, nullptr);
        EXPECT_EQ(thanks->alertType, AlertOk);
        EXPECT_EQ(thanks->message, text("dlg_thanks"));
        EXPECT_EQ(thanks->zOrder(), 0);
        EXPECT_EQ(host().openedUrls(), std::vector<std::string>{storeLink()});
        EXPECT_EQ(stored(), kPast) << "unchanged until the thanks are dismissed";
    }

    // An hour before the test clock's start, so the prompt is due at once; also the value that
    // must survive until an answer is final.
    static constexpr std::int32_t kPast = static_cast<std::int32_t>(kTestEpoch) - 3600;
};

TEST_F(RatePromptShownTest, CancelPostponesByADay) {
    answer(RateAppLayer::kPromptTag, tags::AlertButtons::kCancelTag);
    EXPECT_EQ(stored(), director().nowSeconds() + 86'400);
    EXPECT_TRUE(host().openedUrls().empty());
    runSeconds(1.25);
    EXPECT_FALSE(layerIsOnScreen());

    // Together with the 1.25 s above and the start's 0.3 s this stays nearly 400 s short of the
    // 86'400 s delay.
    clock().advance(86'000.0);
    startGame();
    EXPECT_EQ(alert(RateAppLayer::kPromptTag), nullptr) << "not again within the day";
}

TEST_F(RatePromptShownTest, ConfirmOpensTheStorePageThenThanksAndWaitsAHundredDays) {
    answer(RateAppLayer::kPromptTag, tags::AlertButtons::kOkTag);
    expectThanksAndStoreLink();
    runSeconds(0.3);
    answer(RateAppLayer::kThanksTag, tags::AlertButtons::kOkTag);
    EXPECT_EQ(stored(), director().nowSeconds() + 8'640'000);
    runSeconds(1.25);
    EXPECT_FALSE(layerIsOnScreen());
}

TEST_F(RatePromptShownTest, StarAreaActsAsConfirmAcrossItsWidth) {
    // Near the right end of the 350-unit area, beyond the last star.
    tap({320.f + 170.f, 278.f});
    expectThanksAndStoreLink();
    EXPECT_EQ(layer->childByTag(RateAppLayer::kPromptTag), nullptr) << "the prompt is leaving";
}

TEST_F(RatePromptShownTest, StarHandlerDoesNothingOnceThePromptIsAnswered) {
    answer(RateAppLayer::kPromptTag, tags::AlertButtons::kCancelTag);
    // Called directly with no sender. After a cancel the handler must neither thank nor open the
    // store, or it would contradict the answer already given.
    layer->menuCallbackStar(nullptr);
    EXPECT_EQ(alert(RateAppLayer::kThanksTag), nullptr);
    EXPECT_TRUE(host().openedUrls().empty());
}

// Every button of the prompt and of the thank-you alert clicks once.
enum class Press { Confirm, Cancel, Stars, ThanksOk, StarsWhileThePromptLeaves };

struct PressCase {
    const char* name;
    Press press;
};
class RatePromptClickTest : public RatePromptShownTest,
                            public ::testing::WithParamInterface<PressCase> {};

TEST_P(RatePromptClickTest, PlaysTheClickOnce) {
    ASSERT_NE(group(), nullptr);
    // Child 10 is the star area, as in the layout test.
    const engine::Node* stars = group()->children().at(10).get();
    switch (GetParam().press) {
        case Press::Confirm:
            // Taking the sounds before the press discards what was played earlier, so the
            // comparison at the end sees this press alone.
            takeSounds();
            answer(RateAppLayer::kPromptTag, tags::AlertButtons::kOkTag);
            break;
        case Press::Cancel:
            takeSounds();
            answer(RateAppLayer::kPromptTag, tags::AlertButtons::kCancelTag);
            break;
        case Press::Stars:
            takeSounds();
            tapNode(stars);
            // Shows that the tap really reached the star area, so the click counted below belongs
            // to it.
            ASSERT_NE(alert(RateAppLayer::kThanksTag), nullptr);
            break;
        case Press::ThanksOk:
            answer(RateAppLayer::kPromptTag, tags::AlertButtons::kOkTag);
            runSeconds(0.3);
            // Taken after the confirm, whose own click would otherwise be counted with that of the
            // thanks.
            takeSounds();
            answer(RateAppLayer::kThanksTag, tags::AlertButtons::kOkTag);
            break;
        case Press::StarsWhileThePromptLeaves:
            answer(RateAppLayer::kPromptTag, tags::AlertButtons::kCancelTag);
            takeSounds();
            // The area slides faster than a scripted tap lasts: its handler directly.
            layer->menuCallbackStar(nullptr);
            // The handler still clicks when the prompt is already answered, but raises no thanks.
            EXPECT_EQ(alert(RateAppLayer::kThanksTag), nullptr);
            break;
    }
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click.mp3"});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RatePromptClickTest,
    ::testing::Values(PressCase{"Confirm", Press::Confirm}, PressCase{"Cancel", Press::Cancel},
                      PressCase{"Stars", Press::Stars}, PressCase{"ThanksOk", Press::ThanksOk},
                      PressCase{"StarsWhileThePromptLeaves", Press::StarsWhileThePromptLeaves}),
    test_support::CaseName{});

TEST_F(RatePromptShownTest, GameClosedWhileThankingPromptsAgainAtTheNextStart) {
    answer(RateAppLayer::kPromptTag, tags::AlertButtons::kOkTag);
    ASSERT_NE(alert(RateAppLayer::kThanksTag), nullptr);
    // Drops the layer with its thanks undismissed. The hundred days are stored only on dismissal,
    // so the old due time remains and the next start asks again.
    screen->removeAllChildren();  // the game ends here
    EXPECT_EQ(stored(), kPast);
    startGame();
    EXPECT_NE(alert(RateAppLayer::kPromptTag), nullptr);
}

}  // namespace
