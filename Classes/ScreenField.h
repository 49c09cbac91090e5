#pragma once
#include <memory>
#include <string>

#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

// A text field of a login-side screen with its name in a label to its left,
// the name also its placeholder; added to the panel at (x, y).
inline std::shared_ptr<SKTextField> labelledField(SKView& panel, double x, double y, double labelWidth,
                                                  double fieldWidth, const std::string& name, int tag,
                                                  bool secure = false) {
    panel.addSubview(std::make_shared<SKLabel>(SKRect{x, y, labelWidth, 32}, name));
    auto field = std::make_shared<SKTextField>(SKRect{x + labelWidth, y, fieldWidth, 32});
    field->setPlaceholder(name);
    field->setTag(tag);
    if (secure) field->setSecure(true);
    panel.addSubview(field);
    return field;
}

} // namespace GEngine
