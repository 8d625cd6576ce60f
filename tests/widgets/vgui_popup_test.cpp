// Popups in a running scene: the timing of show, ready, hide and deactivation by their delayed calls,
// the message once the popup is in, dismissal by a held touch, the automatic showing and the show sound.
// Frames are 0.25 s; the show clip lasts 0.5 s, the hide clip 0.25 s, displayTime is 1 s.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/object.hpp"
#include "tests/widgets/popup_scene.hpp"

namespace popup_test {
namespace {

using nlohmann::json;

class Popups : public PopupScene {};

TEST_F(Popups, ShowsForItsClipAndDisplayTimeThenPlaysTheHideClipBeforeDeactivating) {
  LoadPopup();
  EXPECT_FALSE(popup().IsVisible());  // hidden by its start
  EXPECT_FALSE(popup().shown);

  popup().PlayShow();
  EXPECT_TRUE(popup().IsVisible());
  EXPECT_TRUE(Object("Text").active());
  EXPECT_TRUE(popup().shown);
  EXPECT_FALSE(popup().ready);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kShowName));

  Frames(1);  // 0.25
  EXPECT_FALSE(popup().ready);
  EXPECT_TRUE(pings().empty());
  Frames(1);  // 0.5: fully in
  EXPECT_TRUE(popup().ready);
  EXPECT_EQ(pings(), std::vector<float>{0.5f});
  Frames(3);  // 1.25: holding the show clip's last frame
  EXPECT_TRUE(popup().shown);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kShowName));
  EXPECT_EQ(popup().transform().localPosition().x, 1.0f);
  Frames(1);  // 1.5: going out
  EXPECT_FALSE(popup().shown);
  EXPECT_FALSE(popup().ready);
  EXPECT_TRUE(popup().IsVisible());
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kHideName));
  Frames(1);  // 1.75: the hide clip has ended
  EXPECT_FALSE(popup().IsVisible());
  EXPECT_FALSE(Object("Text").active());
  EXPECT_EQ(pings().size(), 1u);
}

TEST_F(Popups, APopupAlreadyShownWhenItStartsStaysUp) {
  LoadPopup({{"shown", true}});
  EXPECT_TRUE(popup().IsVisible());
}

TEST_F(Popups, WithoutClipsItIsReadyAtOnceAndDeactivatesAtOnce) {
  LoadPopup({{"showClip", nullptr}, {"hideClip", nullptr}});
  popup().PlayShow();
  Frames(1);  // 0.25: the zero-length show ends at the first dispatch
  EXPECT_TRUE(popup().ready);
  EXPECT_EQ(pings(), std::vector<float>{0.25f});
  Frames(2);  // 0.75
  EXPECT_TRUE(popup().IsVisible());
  Frames(1);  // 1.0: displayTime after the show
  EXPECT_FALSE(popup().IsVisible());
  EXPECT_FALSE(popup().shown);
}

TEST_F(Popups, WithDisplayTimeZeroItStartsGoingOutTheMomentItIsIn) {
  LoadPopup({{"displayTime", 0}});
  popup().PlayShow();
  Frames(2);  // 0.5
  EXPECT_EQ(pings(), std::vector<float>{0.5f});
  EXPECT_FALSE(popup().shown);
  EXPECT_FALSE(popup().ready);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kHideName));
  Frames(1);
  EXPECT_FALSE(popup().IsVisible());
}

// A touch held from 0.1 s on: ignored while the show clip plays, it dismisses the popup in the first
// frame after it became ready. The PlayHide that PlayShow scheduled stays pending and runs again at 1.5 s.
TEST_F(Popups, AHeldTouchDismissesAtTheNextFrameAfterReadyAndTheScheduledHideStillRuns) {
  LoadPopup();
  Touches("0.1 down 240 160\n");
  popup().PlayShow();
  Frames(2);  // 0.5: ready in this frame's delayed calls, after its Update
  EXPECT_TRUE(popup().shown);
  EXPECT_TRUE(popup().ready);
  Frames(1);  // 0.75: dismissed
  EXPECT_FALSE(popup().shown);
  EXPECT_FALSE(popup().ready);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kHideName));
  EXPECT_TRUE(popup().IsInvoking(VGUIPopup::kHideName));
  Frames(1);  // 1.0
  EXPECT_FALSE(popup().IsVisible());
  Frames(2);  // 1.5: the scheduled hide repeats its steps
  EXPECT_TRUE(popup().IsInvoking(VGUIPopup::kHideObjectCall));
  EXPECT_FALSE(popup().IsVisible());
}

TEST_F(Popups, WithoutTapToDismissAHeldTouchChangesNothing) {
  LoadPopup({{"tapToDismiss", false}});
  Touches("0.1 down 240 160\n");
  popup().PlayShow();
  Frames(4);  // 1.0
  EXPECT_TRUE(popup().shown);
  EXPECT_TRUE(popup().ready);
}

struct MessageCase {
  const char* name;
  float delay;
  bool sendOnDismiss;
  std::optional<double> tapAt;
  std::vector<float> pings;
};

class PopupMessages : public Popups, public testing::WithParamInterface<MessageCase> {};

// Ready at 0.5 s; a tap at 0.6 s dismisses at 0.75 s.
TEST_P(PopupMessages, GoOnceTheShowIsInAndATapSendsOrDropsAPendingOne) {
  const MessageCase& c = GetParam();
  LoadPopup({{"delay", c.delay}, {"sendOnDismiss", c.sendOnDismiss}});
  if (c.tapAt)
    Touches(std::to_string(*c.tapAt) + " down 240 160\n" + std::to_string(*c.tapAt + 0.2) + " up 240 160\n");
  popup().PlayShow();
  Frames(10);  // 2.5
  EXPECT_EQ(pings(), c.pings);
  EXPECT_FALSE(popup().IsInvoking(VGUIMessageElement::kSendName));
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupMessages,
                         testing::Values(MessageCase{"AtOnce", 0.0f, true, std::nullopt, {0.5f}},
                                         MessageCase{"Delayed", 0.5f, true, std::nullopt, {1.0f}},
                                         MessageCase{"AlreadySentBeforeTheTap", 0.0f, true, 0.6, {0.5f}},
                                         MessageCase{"SentByTheTap", 1.0f, true, 0.6, {0.75f}},
                                         MessageCase{"DroppedByTheTap", 1.0f, false, 0.6, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Popups, ShowingAgainWhileInSendsTheDelayedMessageTwice) {
  LoadPopup({{"delay", 1.0f}});
  popup().PlayShow();
  Frames(2);  // 0.5: in, send due at 1.5
  popup().PlayShow();
  Frames(4);  // 1.5: the first showing's hide was cancelled
  EXPECT_TRUE(popup().shown);
  Frames(4);  // 2.5: in again at 1.0, a second send due at 2.0
  EXPECT_EQ(pings(), (std::vector<float>{1.5f, 2.0f}));
}

struct AutoShowCase {
  float showDelay;
  int framesHidden;
};

class AutoShow : public Popups, public testing::WithParamInterface<AutoShowCase> {};

TEST_P(AutoShow, ComesUpByItselfAfterTheDelay) {
  LoadPopup({{"autoShow", true}, {"showDelay", GetParam().showDelay}});
  for (int frame = 0; frame < GetParam().framesHidden; ++frame) {
    EXPECT_FALSE(popup().IsVisible()) << "frame " << frame;
    Frames(1);
  }
  EXPECT_TRUE(popup().IsVisible());
  EXPECT_TRUE(popup().shown);
  EXPECT_TRUE(animation().IsPlaying(VGUIPopup::kShowName));
}

INSTANTIATE_TEST_SUITE_P(Delays, AutoShow, testing::Values(AutoShowCase{0.0f, 0}, AutoShowCase{1.5f, 6}));

TEST_F(Popups, PlaysItsShowSoundThroughTheSharedPlayerOnceItIsIn) {
  LoadPopup({{"showSound", {{"asset", kSound}}}});
  const auto playingShowSound = [this] {
    int playing = 0;
    for (engine::AudioSource* source : engine::Object::FindObjectsOfType<engine::AudioSource>()) {
      if (source->isPlaying() && source->clip() == popup().showSound.get()) ++playing;
    }
    return playing;
  };
  popup().PlayShow();
  Frames(1);
  EXPECT_EQ(playingShowSound(), 0);
  Frames(1);
  EXPECT_EQ(playingShowSound(), 1);
}

TEST_F(Popups, WithoutAnAnimationComponentWakingAndShowingFailAsReportedFaults) {
  LoadObjects(json::array({{{"id", "popup"}, {"name", "Popup"}, {"components", {{{"type", "VGUIPopup"}}}}}}));
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "Animation"), 1);
  EXPECT_THROW(popup().PlayShow(), engine::NullReferenceError);
  EXPECT_FALSE(popup().shown);
}

}  // namespace
}  // namespace popup_test
