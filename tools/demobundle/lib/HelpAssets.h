#pragma once
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The help pages of the main tasks, the login-gift panel (board, day labels and
// boxes, check mark, today's gift) and the task-finished box's texts.
namespace demobundle {

// Adds the pictures to the package "ui".
void addHelpPictures(respack::BundleWriter& out, const respack::TextPainter& text);
// Appends the texts to the text table.
void addHelpTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
