// Checks for leaks when the tests end, while the GL driver is still loaded: its own allocations
// can then be named (and set aside in lsan.supp) instead of showing as an unknown module.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class LeakCheck final : public ::testing::Environment {
public:
    void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_do_leak_check();
#endif
    }
};

const auto* const g_leakCheck = ::testing::AddGlobalTestEnvironment(new LeakCheck);  // NOLINT: gtest takes ownership

}  // namespace
