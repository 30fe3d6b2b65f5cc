#pragma once

#include <string>
#include <string_view>

#include "platform/utils/common/logging/ILogger.hpp"

namespace rez {

/// A logger with a fixed name, writing every line through the logging facility.
class Logger final : public ILogger {
public:
    explicit Logger(std::string_view name) : _name(name) {}

    const std::string& name() const { return _name; }

    void getStackTrace() override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override { _enabled = enabled; }
    void write(int level, std::initializer_list<LogArg> args) override;

private:
    std::string _name;
    bool _enabled = true;
};

}  // namespace rez
