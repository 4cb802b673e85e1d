// The page's keys as the PC keyboard's scan code set 1, by KeyboardEvent.code.
// Keys that send E0 first (the grey cursor block, right Ctrl and Alt, keypad
// Enter and slash) leave their last byte in the port, which is the code here.
const rows = [
  [0x01, 'Escape'],
  [0x02, 'Digit1 Digit2 Digit3 Digit4 Digit5 Digit6 Digit7 Digit8 Digit9 Digit0 Minus Equal Backspace Tab'],
  [0x10, 'KeyQ KeyW KeyE KeyR KeyT KeyY KeyU KeyI KeyO KeyP BracketLeft BracketRight Enter ControlLeft'],
  [0x1E, 'KeyA KeyS KeyD KeyF KeyG KeyH KeyJ KeyK KeyL Semicolon Quote Backquote ShiftLeft Backslash'],
  [0x2C, 'KeyZ KeyX KeyC KeyV KeyB KeyN KeyM Comma Period Slash ShiftRight NumpadMultiply AltLeft Space'],
  [0x3A, 'CapsLock F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 NumLock ScrollLock'],
  [0x47, 'Numpad7 Numpad8 Numpad9 NumpadSubtract Numpad4 Numpad5 Numpad6 NumpadAdd Numpad1 Numpad2 Numpad3'],
  [0x52, 'Numpad0 NumpadDecimal'],
  [0x56, 'IntlBackslash F11 F12'],
  [0x1C, 'NumpadEnter ControlRight'],
  [0x35, 'NumpadDivide'], [0x37, 'PrintScreen'], [0x38, 'AltRight'],
  [0x47, 'Home ArrowUp PageUp'], [0x4B, 'ArrowLeft'], [0x4D, 'ArrowRight'],
  [0x4F, 'End ArrowDown PageDown Insert Delete'], [0x5B, 'MetaLeft MetaRight ContextMenu'],
];

export const set1 = new Map();
for (const [first, codes] of rows) codes.split(' ').forEach((code, i) => set1.set(code, first + i));
