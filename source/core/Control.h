#pragma once

// The logical controls that keys and buttons are bound to.
enum class Control { UP, LEFT, RIGHT, DOWN, RESET, ACCEPT, BACK, PAUSE, CHEAT };
