#pragma once

// Key and mouse-button codes as the game names them: printable keys are their
// upper-case character code, special keys use the classic numbering above 256.
// The mapping to the window library's own codes lives in glfw_input.cpp only.
namespace zenthra::platform {

constexpr int KEY_SPACE = 32;
constexpr int KEY_1 = '1';
constexpr int KEY_2 = '2';
constexpr int KEY_3 = '3';
constexpr int KEY_4 = '4';
constexpr int KEY_A = 'A';
constexpr int KEY_D = 'D';
constexpr int KEY_M = 'M';
constexpr int KEY_R = 'R';
constexpr int KEY_S = 'S';
constexpr int KEY_W = 'W';

constexpr int KEY_SPECIAL = 256;
constexpr int KEY_ESC = 257;
constexpr int KEY_F1 = 258;  // F2 to F25 follow in order
constexpr int KEY_F3 = 260;
constexpr int KEY_F8 = 265;
constexpr int KEY_F25 = 282;
constexpr int KEY_UP = 283;
constexpr int KEY_DOWN = 284;
constexpr int KEY_LEFT = 285;
constexpr int KEY_RIGHT = 286;
constexpr int KEY_LSHIFT = 287;
constexpr int KEY_RSHIFT = 288;
constexpr int KEY_LCTRL = 289;
constexpr int KEY_RCTRL = 290;
constexpr int KEY_LALT = 291;
constexpr int KEY_RALT = 292;
constexpr int KEY_TAB = 293;
constexpr int KEY_ENTER = 294;
constexpr int KEY_BACKSPACE = 295;
constexpr int KEY_LAST = KEY_BACKSPACE;

constexpr int MOUSE_BUTTON_LEFT = 0;
constexpr int MOUSE_BUTTON_RIGHT = 1;
constexpr int MOUSE_BUTTON_LAST = 7;

}  // namespace zenthra::platform
