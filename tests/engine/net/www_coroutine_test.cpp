// Coroutines that wait for a web request: they resume in a later frame, once
// the request is done, and never after their component is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/net/wait_for_www.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/engine/net/net_test_support.hpp"
#include "tests/engine/net/test_http_server.hpp"

namespace net_test {
namespace {

using engine::Ref;
using engine::WWW;

// Posts a form and notes, frame by frame, what its coroutine sees.
class Poster : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Poster, engine::MonoBehaviour>& type) {
    type.Name("NetTestPoster");
  }

  // Takes the Ref by value: the coroutine frame keeps its own copy of a parameter, where a
  // reference could dangle once the caller's expression has ended and the coroutine is still
  // suspended.
  engine::Coroutine Post(Ref<WWW> request) {
    notes.push_back("waits in frame " + std::to_string(engine::Time::frameCount()));
    co_await engine::WaitForWWW(request);
    notes.push_back("resumed in frame " + std::to_string(engine::Time::frameCount()) + ", done " +
                    (request->isDone() ? "yes" : "no") + ", text " + request->text());
  }

  // One note is written before the wait and one after it, so the size alone tells where the
  // coroutine stands.
  std::vector<std::string> notes;
};

class Awaiting : public NetTest {
 protected:
  Awaiting() {
    engine::RegisterType<Poster>();
    poster = engine::GameObject::Create("poster")->AddComponent<Poster>();
  }
  Poster* poster = nullptr;
};

TEST_F(Awaiting, ResumesInALaterFrameOnceTheRequestIsDone) {
  TestHttpServer server(TestHttpServer::Reply::Echo);
  Ref<WWW> request = WWW::Post(server.Url(), [] {
    engine::WWWForm form;
    form.AddField("a", "b");
    return form;
  }());
  RunFrames(1);
  poster->StartCoroutine(poster->Post(request));
  // No frame has run since StartCoroutine, so the first note shows that the body runs up to its
  // co_await inside that call.
  ASSERT_EQ(poster->notes.size(), 1u);
  ASSERT_TRUE(RunUntilDone(*request));
  // The frame that finishes the request need not be the one that resumes the coroutine, so one
  // more is run. The second note must then carry exactly this frame's number.
  RunFrames(1);
  const int doneFrame = engine::Time::frameCount();
  ASSERT_EQ(poster->notes.size(), 2u);
  EXPECT_EQ(poster->notes[1], "resumed in frame " + std::to_string(doneFrame) + ", done yes, text a=b");
}

TEST_F(Awaiting, ARequestDoneAlreadyResumesInTheNextFrameNotInsideTheAwait) {
  TestHttpServer server(TestHttpServer::Reply::Echo);
  Ref<WWW> request = WWW::Post(server.Url(), engine::WWWForm());
  ASSERT_TRUE(RunUntilDone(*request));
  poster->StartCoroutine(poster->Post(request));
  // Still one note: even with the request done beforehand, co_await suspends and does not fall
  // through within StartCoroutine.
  EXPECT_EQ(poster->notes.size(), 1u);
  RunFrames(1);
  ASSERT_EQ(poster->notes.size(), 2u);
  // An empty form is echoed as an empty body, so the expected note ends right after "text ".
  EXPECT_EQ(poster->notes[1],
            "resumed in frame " + std::to_string(engine::Time::frameCount()) + ", done yes, text ");
}

TEST_F(Awaiting, NeverResumesAfterItsComponentIsDestroyed) {
  TestHttpServer server(TestHttpServer::Reply::Echo);
  Ref<WWW> request = WWW::Post(server.Url(), engine::WWWForm());
  poster->StartCoroutine(poster->Post(request));
  // From here on the test looks at the component through this Ref, because the raw pointer does
  // not show that its object is gone.
  Ref<Poster> held = poster;
  engine::Object::Destroy(poster);
  ASSERT_TRUE(RunUntilDone(*request));
  RunFrames(3);
  EXPECT_FALSE(held);
  // The coroutine has not just been kept from resuming; it no longer counts as running, although
  // its request has finished.
  EXPECT_EQ(engine::detail::Engine::Current().coroutines().running(), 0u);
}

TEST_F(Awaiting, AStoppedCoroutineLeavesItsRequestToFinishAlone) {
  TestHttpServer server(TestHttpServer::Reply::Echo);
  Ref<WWW> request = WWW::Post(server.Url(), engine::WWWForm());
  poster->StartCoroutine(poster->Post(request));
  // Stopped before any frame has run, while it waits at its co_await, so the first note must
  // remain the only one.
  poster->StopAllCoroutines();
  ASSERT_TRUE(RunUntilDone(*request));
  RunFrames(2);
  EXPECT_EQ(poster->notes.size(), 1u);
  // Stopping the coroutine does not abort the transfer: the request ends without an error and its
  // worker goes away.
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(LiveWorkers(), 0);
}

}  // namespace
}  // namespace net_test
