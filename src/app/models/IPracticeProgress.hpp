#pragma once

namespace rez {

/// What the tutorials read of the rules model of practice and tutorial games ("PracticeModel").
class IPracticeProgress {
public:
    virtual ~IPracticeProgress() = default;
    /// The gold cards the player has collected in the current or the last game.
    virtual int goldenCardsNum() const = 0;
};

}  // namespace rez
