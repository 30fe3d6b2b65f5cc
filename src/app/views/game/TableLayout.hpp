#pragma once

namespace rez::TableLayout {

// The card's design size.
inline constexpr double CARD_WIDTH = 78;
inline constexpr double CARD_HEIGHT = 117;

// The deal: each layout card moves this long, starting this much after the one before.
inline constexpr double DEALING_CARD_DURATION = 0.5;
inline constexpr double DEALING_CARD_DELAY = 0.1;

// The draw pile's fan: up to this many cards it keeps a fixed step and lies right-aligned; beyond, it narrows.
inline constexpr int MIN_CARDS_IN_PILE = 11;
/// The fan's width, in card widths.
inline constexpr double FAN_WIDTH = 0.4;
/// The pile's lower edge stands this part of the draw deck's height above the bottom of the screen.
inline constexpr double PILE_LIFT = 0.25;

// Elements placed by parts of the screen and design pixels from them.
/// The joker button's x: this part of the width plus design pixels.
inline constexpr double JOKER_X_PART = 0.02;
inline constexpr double JOKER_X = 220;
/// Buttons stand on this part of the height, less half their own height.
inline constexpr double BUTTON_ROW = 0.98;
/// The free and paid undo lie this far right of the draw deck's right edge, and this much lower.
inline constexpr double UNDO_GAP = 50;
inline constexpr double UNDO_DROP = 6;
/// The joker starts this much above the undo, then settles on the button row.
inline constexpr double JOKER_RISE = 6;
/// The buy-cards button: a part of the width to the left, design pixels to the right and down.
inline constexpr double BUY_CARDS_X_PART = 0.015;
inline constexpr double BUY_CARDS_X = 128;
inline constexpr double BUY_CARDS_DROP = 10;
/// The draw counter sits on the deck's top-left corner, this far up and left.
inline constexpr double DRAW_NUM_OFFSET = 30;
/// The streak meter lies this far right of the undo's right edge.
inline constexpr double STREAK_GAP = 55;

// The settings button at construction: part of the width less design pixels, part of the height plus.
inline constexpr double SETTINGS_X_PART = 0.02;
inline constexpr double SETTINGS_X = -10;
inline constexpr double SETTINGS_Y_PART = 0.975;
inline constexpr double SETTINGS_Y = 20;
/// Its face's offsets when pressed and when not.
inline constexpr double SETTINGS_ON_FACE_X = -23;
inline constexpr double SETTINGS_ON_FACE_Y = -23.5;
inline constexpr double SETTINGS_OFF_FACE_X = -3;
inline constexpr double SETTINGS_OFF_FACE_Y = -6;
/// The small button of wide tournament screens.
inline constexpr double SETTINGS_SMALL_X_PART = 0.01;
inline constexpr double SETTINGS_SMALL_Y_PART = 0.99;
inline constexpr double SETTINGS_SMALL_SCALE = 0.7;
/// Screens wider than this ratio get the small button in tournaments.
inline constexpr double WIDE_SCREEN = 1.5;
/// The resign button stands this far right of the settings face, the panel this far left of the button.
inline constexpr double RESIGN_GAP = 15;
inline constexpr double SETTINGS_PANEL_X = -9;

// The profiles: the player's this far from the left edge plus half its width, the opponent's its right edge this
// far from the right; both at this part of the background's height.
inline constexpr double USER_PROFILE_X = 110;
inline constexpr double OPPONENT_PROFILE_MARGIN = 90;
inline constexpr double PROFILE_Y_PART = 0.02;

}  // namespace rez::TableLayout
