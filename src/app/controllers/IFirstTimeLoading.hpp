#pragma once

namespace rez {

/// The start of the first tutorial game from the login screen ("FirstTimeLoadingController"): the offer
/// dialog, joined with the loading of the table's files.
class IFirstTimeLoading {
public:
    virtual ~IFirstTimeLoading() = default;

    /// Queues the offer and starts a joined loading.
    virtual void showPopup() = 0;
    /// From `showPopup` until the joined loading ends: the table's files are then reported to this controller
    /// under events of their own, and no "Loading" popup is shown.
    virtual bool isFirstTimeloading() const = 0;
};

}  // namespace rez
