// Modal message boxes with the toolkit's German captions and buttons. The buttons always stand
// in the order given, whatever the desktop theme prefers. The boxes run Qt's nested event loop,
// so timer ticks keep arriving while one is open.
#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

namespace toolkit {

enum class MessageType { Warning, Error, Information, Confirmation };
enum class MessageButton { Yes, No, Ok, Retry };

// Shows the box and returns the button that closed it. Closing the box without a button
// (Esc, close box) answers with the last button given.
MessageButton messageDlg(const QString& text, MessageType type,
                         std::initializer_list<MessageButton> buttons, QWidget* parent = nullptr);

// The error box: caption "Fehler", one button "OK".
void showErrorBox(const QString& text, QWidget* parent = nullptr);

// Caption "Warnung", one button "OK".
void showWarning(const QString& text, QWidget* parent = nullptr);

// Caption "Bestätigen", buttons "&Ja" and "&Nein"; true for "&Ja".
bool askYesNo(const QString& text, QWidget* parent = nullptr);

QString captionOf(MessageType type);
QString textOf(MessageButton button);

}  // namespace toolkit
