/*
 * Checks the frame rules of InputState: how long edges, holds and axis values last, and what ends
 * them. Each test makes its own instance, so nothing carries over between tests or touches Main().
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

using platform::InputState;

namespace {

TEST(InputState, EdgesLastOneFrameAndHoldLastsUntilRelease)
{
    InputState in;
    EXPECT_FALSE(in.IsHeld("use"));
    in.Press("use");
    EXPECT_TRUE(in.WasPressed("use"));
    EXPECT_TRUE(in.IsHeld("use"));
    EXPECT_FALSE(in.WasReleased("use"));
    in.EndFrame();
    EXPECT_FALSE(in.WasPressed("use"));
    EXPECT_TRUE(in.IsHeld("use"));
    in.Press("use");  // repeat while held: no new edge
    EXPECT_FALSE(in.WasPressed("use"));
    in.Release("use");
    EXPECT_TRUE(in.WasReleased("use"));
    EXPECT_FALSE(in.IsHeld("use"));
    in.EndFrame();
    EXPECT_FALSE(in.WasReleased("use"));
    in.Release("use");  // release without a press: nothing
    EXPECT_FALSE(in.WasReleased("use"));
}

TEST(InputState, APressAndReleaseBeforeOneFrameAreBothSeen)
{
    InputState in;
    in.Press("fire");
    in.Release("fire");
    // Both edges stay visible although the action is no longer held, because only EndFrame or
    // Clear removes them.
    EXPECT_TRUE(in.WasPressed("fire"));
    EXPECT_TRUE(in.WasReleased("fire"));
    EXPECT_FALSE(in.IsHeld("fire"));
    EXPECT_FALSE(in.WasPressed("use"));  // actions are independent
}

TEST(InputState, AxesKeepTheirValueUntilSetOrCleared)
{
    InputState in;
    EXPECT_EQ(in.Axis(InputState::kMoveX), 0.0f);
    in.SetAxis(InputState::kMoveX, -1.0f);
    // The frame ends here to show that, unlike edges, an axis value survives it.
    in.EndFrame();
    EXPECT_EQ(in.Axis(InputState::kMoveX), -1.0f);
    // Gives Clear a held action to drop as well as an axis.
    in.Press("use");
    in.Clear();
    EXPECT_EQ(in.Axis(InputState::kMoveX), 0.0f);
    EXPECT_FALSE(in.IsHeld("use"));
}

}  // namespace
