// SendMessage: a direct call of every receiving component of one object.

#include <gtest/gtest.h>

#include "tests/engine/scene/test_components.hpp"
#include "tests/support/engine_fixture.hpp"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::SendMessageOptions;

// The target carries two Probes with a LoudGreeter between them, so a message for Probe is written
// twice there and once on the sender.
class Messages : public testing_support::EngineTest {
 protected:
  // The journal is cleared last, so that the Awake, OnEnable and Start lines from loading stay out
  // of the expectations.
  Messages() {
    RegisterTestTypes();
    WriteScene("s", R"({"objects": [
      {"id": "target", "components": [{"type": "Probe"}, {"type": "LoudGreeter"}, {"type": "Probe"}]},
      {"id": "sender", "components": [{"type": "Probe"}]}
    ]})");
    Load("s");
    target = GameObject::Find("target");
    sender = GameObject::Find("sender");
    Journal::Clear();
  }
  GameObject* target = nullptr;
  GameObject* sender = nullptr;
};

TEST_F(Messages, ReachEveryComponentWithTheOperationBeforeTheSendReturns) {
  target->SendMessage("Ping");
  Journal::Lines().push_back("returned");
  EXPECT_EQ(Journal::Text(), "target.Ping target.Ping returned");
}

TEST_F(Messages, ReceiversMayCallBackIntoTheSender) {
  // GetComponent gives the first of the two Probes, so only that one calls out; the second Probe's
  // Ping stays plain.
  target->GetComponent<Probe>()->When("Ping") = [this](Probe&) { sender->SendMessage("TakeInt", 7); };
  sender->GetComponent<Probe>()->When("TakeInt") = [this](Probe& self) {
    self.When("TakeInt") = nullptr;  // once
    target->SendMessage("TakeString", std::string("nested"));
  };
  target->SendMessage("Ping");
  // Nested sends finish before the outer one goes on. The first Probe's Ping sends TakeInt to the
  // sender, which sends TakeString to both Probes of the target, and only then does the second
  // Probe get its Ping.
  EXPECT_EQ(Journal::Text(), "target.Ping sender.TakeInt 7 target.TakeString nested target.TakeString nested target.Ping");
}

// Greet is described by Greeter alone; LoudGreeter adds just its name. The operation is found
// through the base, and the call still lands in the override.
TEST_F(Messages, FindInheritedOperationsAndCallOverrides) {
  target->SendMessage("Greet");
  EXPECT_EQ(Journal::Text(), "target.LoudGreeter.Greet");
}

TEST_F(Messages, CarryEachArgumentKind) {
  target->SendMessage("TakeVector", engine::Vector3(1, 2, 3), SendMessageOptions::DontRequireReceiver);
  target->SendMessage("TakeObject", sender);  // a plain pointer is an object argument, not a bool
  // An empty Ref still counts as an object argument and arrives as none, unlike a send without any
  // argument.
  target->SendMessage("TakeObject", engine::Ref<engine::Object>());
  target->SendMessage("TakeString", "text");
  EXPECT_EQ(Journal::Text(),
            "target.TakeVector (1.0, 2.0, 3.0) target.TakeVector (1.0, 2.0, 3.0) target.TakeObject sender "
            "target.TakeObject sender target.TakeObject none target.TakeObject none "
            "target.TakeString text target.TakeString text");
}

TEST_F(Messages, AParameterlessOperationTakesAMessageWithAnArgument) {
  // The surplus argument is dropped without a log line, so a handler may ignore what the sender
  // passes along.
  target->SendMessage("Ping", engine::Vector3(4, 5, 6));
  EXPECT_EQ(Journal::Text(), "target.Ping target.Ping");
  EXPECT_TRUE(log().lines().empty());
}

TEST_F(Messages, AnArgumentThatDoesNotFitIsLoggedAndSkipped) {
  target->SendMessage("TakeInt", std::string("seven"));
  // A Ref of the general type engine::Object is judged by what it points to: the empty one above
  // was accepted, but one holding a Probe is refused.
  target->SendMessage("TakeObject", engine::Ref<engine::Object>(target->GetComponent<Probe>()));
  target->SendMessage("TakeInt");
  EXPECT_EQ(Journal::Text(), "");
  // Each mismatch is logged once per Probe, hence the counts of 2. The LoudGreeter has no such
  // operation and adds nothing.
  EXPECT_EQ(log().Count(LogLevel::Error, "message 'TakeInt' needs an int, got a string"), 2);
  EXPECT_EQ(log().Count(LogLevel::Error, "message 'TakeObject' needs an object argument, got an object"), 2);
  EXPECT_EQ(log().Count(LogLevel::Error, "message 'TakeInt' needs an int, got no argument"), 2);
}

TEST_F(Messages, AMessageWithoutReceiverIsLoggedUnlessNoneIsRequired) {
  target->SendMessage("Nobody");
  target->SendMessage("Nobody", SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log().Count(LogLevel::Error, "SendMessage 'Nobody' has no receiver on object 'target'"), 1);
  // The total shows that the second send, which asks for no receiver, logged nothing.
  EXPECT_EQ(log().lines().size(), 1u);
}

TEST_F(Messages, AnInactiveObjectReceivesNothing) {
  target->set_active(false);
  // Drops the OnDisable lines that switching the target off has written.
  Journal::Clear();
  target->SendMessage("Ping");
  target->SendMessage("Ping", SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(Journal::Text(), "");
  // Two sends but one error: DontRequireReceiver silences this case as well.
  EXPECT_EQ(log().Count(LogLevel::Error, "is inactive and receives nothing"), 1);
}

// Only the activity of the object blocks messages; a component's enabled flag does not.
TEST_F(Messages, DisabledComponentsStillReceive) {
  sender->GetComponent<Probe>()->set_enabled(false);
  Journal::Clear();
  sender->SendMessage("Ping");
  EXPECT_EQ(Journal::Text(), "sender.Ping");
}

TEST_F(Messages, AReceiverThatDestroysALaterOneStopsItsDelivery) {
  auto probes = target->GetComponents<Probe>();
  probes[0]->When("Ping") = [second = probes[1]](Probe&) { engine::Object::Destroy(second); };
  target->SendMessage("Ping");
  // The second Probe is disabled by the destruction and gets no Ping, so a receiver has to be
  // alive at the moment its turn comes, not just when the send begins.
  EXPECT_EQ(Journal::Text(), "target.Ping target.OnDisable");
}

TEST_F(Messages, AFaultInAReceiverIsLoggedAndTheOthersStillRun) {
  target->SendMessage("Fail");
  // Two errors for two Probes: the first failure is caught on its own and does not keep the
  // message from the second. The Ping below shows that later sends work as before.
  EXPECT_EQ(log().Count(LogLevel::Error, "Probe on 'target': message 'Fail' failed: on purpose"), 2);
  target->SendMessage("Ping");
  EXPECT_EQ(Journal::Text(), "target.Ping target.Ping");
}

}  // namespace
}  // namespace scene_test
