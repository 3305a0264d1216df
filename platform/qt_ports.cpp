/*
 * Implements the desktop ports with Qt: message and input boxes, screen size, event pumping,
 * folders, help, detached process start, the clipboard, and loading the user's number separators
 * from the system locale. Texts cross between UTF-8 std::string and QString through toQ and
 * toStdString, and message and prompt texts have their CR LF breaks turned into Qt's "\n". None of
 * these classes holds state, so each call depends only on its arguments and the desktop.
 */
#include "qt_ports.h"

#include "numtext.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QUrl>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>

namespace platform {

// The length is passed explicitly, so a string_view that is not NUL-terminated converts only its
// own bytes.
static QString toQ(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

static QString titleOrDefault(std::string_view title)
{
    return toQ(title.empty() ? kDefaultTitle : title);
}

MsgResult QtMessageBox::show(std::string_view text, MsgButtons buttons, MsgIcon icon,
                             std::string_view title)
{
    QMessageBox box;
    box.setWindowTitle(titleOrDefault(title));
    // Qt breaks lines at "\n" alone, so each CR LF pair becomes one break.
    box.setText(toQ(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case MsgButtons::OK: set = QMessageBox::Ok; break;
    case MsgButtons::OKCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MsgButtons::AbortRetryIgnore:
        set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        break;
    case MsgButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MsgButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case MsgButtons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    // exec blocks until the user picks a button or closes the box.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    // Cancel and closing the box land here and are settled by the button set below.
    default: break;
    }
    // Closing the box counts as its cancelling choice.
    if (buttons == MsgButtons::YesNo)
        return MsgResult::No;
    // An OK-only box has no other answer, so closing it gives OK; any other set gives Cancel, even
    // AbortRetryIgnore, which shows no Cancel button.
    if (buttons == MsgButtons::OK)
        return MsgResult::OK;
    return MsgResult::Cancel;
}

std::string QtInputBox::ask(std::string_view prompt, std::string_view title,
                            std::string_view defaultText)
{
    // The dialog sets ok to false on Cancel, which the port contract turns into an empty text.
    bool ok = false;
    QString text = QInputDialog::getText(
        nullptr, titleOrDefault(title),
        toQ(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QLineEdit::Normal,
        toQ(defaultText), &ok);
    return ok ? text.toStdString() : std::string();
}

ScreenSize QtScreen::size() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    // With no primary screen, an 800 by 600 size is reported.
    if (!s)
        return {800, 600};
    return {s->size().width(), s->size().height()};
}

void QtEventPump::processEvents()
{
    // Handles only the events already pending and returns without waiting.
    QCoreApplication::processEvents();
}

void QtEventPump::waitForEvents()
{
    // The loop handles events as they arrive until the 50 ms timer quits it, so a wait loop
    // calling this sleeps instead of spinning the processor.
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string QtFolders::programFolder() const
{
    // Needs the application object to exist.
    return QCoreApplication::applicationDirPath().toStdString();
}

bool QtFolders::setCurrentDirectory(const std::string& path)
{
    return QDir::setCurrent(QString::fromStdString(path));
}

std::string QtFolders::currentDirectory() const
{
    return QDir::currentPath().toStdString();
}

void QtHelp::showHelp(const std::string& helpFile)
{
    const QString file = QString::fromStdString(helpFile);
    // The existence check comes first, so a missing file gets the message below rather than a
    // failed viewer start.
    if (QFileInfo::exists(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        return;
    QMessageBox::information(nullptr, toQ(kDefaultTitle),
                             QStringLiteral("The help file %1 could not be opened.").arg(file));
}

void loadNumberSettingsFromLocale()
{
    QLocale loc = QLocale::system();
    NumberSettings& s = numberSettings();
    // toStdString gives UTF-8, so a multi-byte group separator stays whole.
    s.decimal = loc.decimalPoint().toStdString();
    s.thousands = loc.groupSeparator().toStdString();
}

bool QtProcessStarter::startDetached(const std::string& program, std::string& error)
{
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    // No working directory is set, so the started program inherits this one.
    if (process.startDetached())
        return true;
    error = process.errorString().toStdString();
    return false;
}

void QtClipboard::setImage(const QImage& image)
{
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace platform
