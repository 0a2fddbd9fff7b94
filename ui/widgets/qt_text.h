#pragma once

// Record text (UTF-8 octets) to and from the widgets' text, at the widget boundary only.

#include <QString>
#include <string>

inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

inline std::string S(const QString& text) {
    const QByteArray b = text.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
