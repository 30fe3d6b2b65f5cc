#pragma once

#include <memory>
#include <vector>

namespace rez {

struct UserFriendVO;

/// One friend as the ask-coins and invite grids list it, and whether the player has chosen them. The popup makes
/// the records afresh, all chosen, each time it fills its grid; the grid's cells read and toggle them.
class EnergyRequestFriendVO {
public:
    explicit EnergyRequestFriendVO(std::shared_ptr<const UserFriendVO> userFriendVO, bool checked = true)
        : _userFriendVO(std::move(userFriendVO)), _checked(checked) {}

    const std::shared_ptr<const UserFriendVO>& userFriendVO() const { return _userFriendVO; }
    bool checked() const { return _checked; }
    void setChecked(bool checked) { _checked = checked; }

private:
    std::shared_ptr<const UserFriendVO> _userFriendVO;
    bool _checked;
};

/// One row of the grid: up to three records, left to right.
using EnergyRequestRow = std::vector<std::shared_ptr<EnergyRequestFriendVO>>;

}  // namespace rez
