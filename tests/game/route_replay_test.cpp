// Routes through the real level on foot, played back from recorded input:
// walking, sprinting and jumping only, under the game's own physics.
// ZENTHRA_ROUTE_TRACE=1 prints the player's body, frame by frame, for
// tuning a route.
#include <cstdlib>
#include <iostream>

#include <btBulletDynamicsCommon.h>

#include "app/input.h"
#include "physics/bullet_convert.h"
#include "platform/input_replay.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/game_session.h"

namespace zenthra {

using app::jumping;
using physics::toGlm;

namespace {

struct Route {
    const char* name;
    const char* file;
    // The console line that tells the target was reached.
    const char* line;
    // Which ammunition the route picks up, if any.
    int Camera::*ammo;
};

void PrintTo(const Route& route, std::ostream* out) { *out << route.name; }

class RouteReplayTest : public test::GameSession, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        // The replay moves the clock itself, by each frame's own time.
        script.setFrameStep(0.0);
    }

    void play(platform::InputReplay& replay)
    {
        const bool trace = std::getenv("ZENTHRA_ROUTE_TRACE") != nullptr;
        while (!replay.finished()) {
            replay.playNextFrame(script);
            frames();
            if (trace) {
                const btRigidBody* body = ::camera->getRigidBody();
                const glm::vec3 at = toGlm(body->getWorldTransform().getOrigin());
                const glm::vec3 v = toGlm(body->getLinearVelocity());
                std::cerr << "frame " << replay.position() << " at " << at.x << " " << at.y << " " << at.z << " v "
                          << v.x << " " << v.y << " " << v.z << (jumping ? " jumping" : "");
                for (scene::SceneObject* object : ::scene->objects)
                    if (auto* enemy = dynamic_cast<scene::Enemy*>(object)) {
                        const glm::vec3 e = toGlm(enemy->getRigidBody()->getWorldTransform().getOrigin());
                        std::cerr << " | " << e.x << " " << e.z;
                    }
                std::cerr << std::endl;
            }
        }
    }
};

TEST_P(RouteReplayTest, ReachesItsTargetFromTheSpawnOnFoot)
{
    const Route& route = GetParam();
    platform::InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.load(std::string(ZENTHRA_ROUTES_DIR) + "/" + route.file, error)) << error;

    testing::internal::CaptureStdout();
    play(replay);
    const std::string console = testing::internal::GetCapturedStdout();

    EXPECT_NE(console.find(std::string(route.line) + "\n"), std::string::npos) << console;
    if (route.ammo) {
        EXPECT_EQ(::camera->*route.ammo, 2);
    }
    EXPECT_EQ(::camera->lives, 3) << "the route loses no life on the way\n" << console;
    EXPECT_EQ(console.find("-Lost one live!-"), std::string::npos) << console;
}

INSTANTIATE_TEST_SUITE_P(
    Level, RouteReplayTest,
    ::testing::Values(Route{"GreenPickupOnBlock8", "green_pickup.replay", "- picked up 2 ammo-", &Camera::greenAmmo},
                      Route{"RedPickupOnBlock19", "red_pickup.replay", "- picked up 2 ammo-", &Camera::redAmmo},
                      Route{"ExitDoor", "exit_door.replay", "-There are still Enemies left!-", nullptr}),
    [](const ::testing::TestParamInfo<Route>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zenthra
