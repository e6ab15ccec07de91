#pragma once
// The phase of a pointer gesture on the ball, shared by the swipe inputs.

enum class BallMouseState { Idle = 0, Began = 1, Stationary = 2, Moved = 3, Ended = 4, Cancelled = 5 };
