#pragma once

// The Assist tab's "371: Address" frame (frm046(6)): one box per subfield, the country
// and jurisdiction lists, the diacritic list with "Insert", and "Add 371". The logic
// lives in session/assist/; the frame only adapts its widgets to the builder's view.

#include <functional>
#include <string>

class QWidget;

// Builds the frame, hidden; `name` registers each control under the window's name for
// it. The country lists are filled the first time the frame is shown.
QWidget* BuildAddressFrame(QWidget* parent, const std::function<void(const std::string&, QWidget*)>& name);
