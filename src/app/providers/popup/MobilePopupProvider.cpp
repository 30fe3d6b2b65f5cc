/*
 * Adds no entries of its own; the base constructor fills the catalogue.
 */
#include "app/providers/popup/MobilePopupProvider.hpp"

namespace rez {

MobilePopupProvider::MobilePopupProvider() = default;

MobilePopupProvider::~MobilePopupProvider() = default;

}  // namespace rez
