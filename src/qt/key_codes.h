#pragma once

// Qt's key numbers as the classic key codes the core's KeyDown handlers compare with
// (F2 is 113, Enter 13, "A" 65; keypad keys have codes of their own).

namespace pv::qt {

// 0 for keys with no classic code.
int classicKeyCode(int qtKey, bool keypad);

}  // namespace pv::qt
