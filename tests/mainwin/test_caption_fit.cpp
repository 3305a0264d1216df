// Every caption of the main window and of its dialogs shows whole in the
// program's font: each text is measured in its control's own font against the
// room the control draws it in, wrapped where the control wraps.
#include "frm_about.h"
#include "frm_property.h"
#include "harness.h"
#include "pavement_tabs.h"
#include "program_font.h"
#include "wrapping_option.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableWidget>
#include <QTextLayout>
#include <QtTest>

#include <optional>

namespace {

// The style option a widget paints with, through its protected initStyleOption.
template <class W, class Opt>
Opt styleOption(const W* w)
{
    struct Open : W {
        using W::initStyleOption;
    };
    void (W::*init)(Opt*) const = &Open::initStyleOption;
    Opt opt;
    (w->*init)(&opt);
    return opt;
}

struct Caption {
    QString text;
    QRect room; // where the control draws it
    bool wraps;
};

// A plain-text label draws in its contents less the margin; a framed one
// without an indent of its own keeps half an "x" clear on its aligned sides.
QRect labelRoom(const QLabel* l)
{
    const int m = l->margin();
    QRect r = l->contentsRect().adjusted(m, m, -m, -m);
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - m;
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        r.adjust(a & Qt::AlignLeft ? indent : 0, a & Qt::AlignTop ? indent : 0,
                 a & Qt::AlignRight ? -indent : 0, a & Qt::AlignBottom ? -indent : 0);
    }
    return r;
}

std::optional<Caption> captionOf(const QWidget* w)
{
    const QStyle* style = w->style();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return std::nullopt;
        return Caption{l->text(), labelRoom(l), l->wordWrap()};
    }
    // The wrapping buttons draw their captions themselves, in these rooms.
    if (auto* b = qobject_cast<const WrappingPushButton*>(w))
        return Caption{b->text(), b->rect().adjusted(2, 2, -2, -2), true};
    if (auto* b = qobject_cast<const WrappingRadioButton*>(w)) {
        const auto opt = styleOption<QRadioButton, QStyleOptionButton>(b);
        const int left = style->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b).right() + 5;
        return Caption{b->text(), QRect(left, 0, b->width() - left, b->height()), true};
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        const auto opt = styleOption<QPushButton, QStyleOptionButton>(b);
        return Caption{b->text(), style->subElementRect(QStyle::SE_PushButtonContents, &opt, b), false};
    }
    if (auto* b = qobject_cast<const QRadioButton*>(w)) {
        const auto opt = styleOption<QRadioButton, QStyleOptionButton>(b);
        return Caption{b->text(), style->subElementRect(QStyle::SE_RadioButtonContents, &opt, b), false};
    }
    if (auto* b = qobject_cast<const QCheckBox*>(w)) {
        const auto opt = styleOption<QCheckBox, QStyleOptionButton>(b);
        return Caption{b->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &opt, b), false};
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        // The style sizes the title's place to the text; what lies outside
        // the frame's own rectangle is cut off.
        const auto opt = styleOption<QGroupBox, QStyleOptionGroupBox>(g);
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        return Caption{g->title(), label & g->rect(), false};
    }
    return std::nullopt;
}

// The text as drawn: "&x" shows x, "&&" shows "&".
QString withoutMnemonics(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// Lays the caption out in the control's font as the drawing does, broken at
// blanks to the room's width where the control wraps. It fits when its widest
// line is no wider than the room and its lines, one line pitch apart, are no
// taller: the leading above the first line and below the last is left out.
std::optional<QString> misfit(const QWidget* w, const Caption& c)
{
    QString text = withoutMnemonics(c.text);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, w->font(), w);
    QTextOption option;
    option.setWrapMode(c.wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    int lines = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(c.room.width());
        widest = qMax(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    const QFontMetrics fm = w->fontMetrics();
    const int width = qCeil(widest);
    const int height = (lines - 1) * fm.lineSpacing() + fm.height();
    if (width <= c.room.width() && height <= c.room.height())
        return std::nullopt;
    return QStringLiteral("%1 \"%2\" (%3, %4 pt): needs %5x%6 in %7 lines, has %8x%9")
        .arg(w->objectName(), c.text, QFontInfo(w->font()).family())
        .arg(w->font().pointSizeF())
        .arg(width)
        .arg(height)
        .arg(lines)
        .arg(c.room.width())
        .arg(c.room.height());
}

// Walks the window and everything in it, shown or not; counts the captions
// measured and returns one line for each that does not fit.
QStringList misfits(const QWidget* root, int& measured)
{
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<QWidget*>())
        widgets.append(w);
    QStringList out;
    for (const QWidget* w : widgets) {
        const std::optional<Caption> c = captionOf(w);
        if (!c || c->text.isEmpty())
            continue;
        ++measured;
        if (std::optional<QString> line = misfit(w, *c))
            out << *line;
    }
    return out;
}

void expectAllFit(const QWidget* root, int atLeast)
{
    int measured = 0;
    const QStringList bad = misfits(root, measured);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    // A walk that found next to nothing would pass without looking.
    QVERIFY2(measured >= atLeast, qPrintable(QStringLiteral("only %1 captions measured").arg(measured)));
}

} // namespace

class TestCaptionFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programFaceIsInstalled();
    void mainWindowCaptionsFit();
    void tabsFitTheStrip();
    void aboutBoxCaptionsFit();
    void layerDialogCaptionsFitForEveryCell();
};

void TestCaptionFit::initTestCase() { program_font::use(); }

void TestCaptionFit::programFaceIsInstalled()
{
    // Without the face the font system substitutes another of other widths.
    const QFont f = program_font::face();
    QCOMPARE(QFontInfo(f).family(), f.family());
}

void TestCaptionFit::mainWindowCaptionsFit()
{
    Harness h;
    expectAllFit(h.window.get(), 50);
}

void TestCaptionFit::tabsFitTheStrip()
{
    Harness h;
    const QTabBar* bar = h.window->TabStrip1;
    QCOMPARE(bar->count(), 4);
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
}

void TestCaptionFit::aboutBoxCaptionsFit()
{
    Harness h;
    h.window->cmdAboutTavrol->click();
    QVERIFY(h.window->aboutBox());
    expectAllFit(h.window->aboutBox(), 4);
}

void TestCaptionFit::layerDialogCaptionsFitForEveryCell()
{
    // Each cell fills the dialog with its own prompt and range.
    Harness h;
    PavementTabs& tabs = h.window->pavementTabs();
    QTableWidget* grid = tabs.grdLayerProps;
    int opened = 0;
    for (int r = 1; r < grid->rowCount(); ++r) {
        for (int c = 1; c <= 3; ++c) {
            if (grid->item(r, c) && grid->item(r, c)->text() == QStringLiteral("Infinite"))
                continue;
            grid->setCurrentCell(r, c);
            tabs.grdLayerProps_Click();
            frmProperty* d = tabs.propertyDialog();
            QVERIFY(d);
            QVERIFY(!d->lblRange->text().isEmpty());
            ++opened;
            expectAllFit(d, 4);
            if (QTest::currentTestFailed())
                return;
        }
    }
    QCOMPARE(opened, 11);
}

QTEST_MAIN(TestCaptionFit)
#include "test_caption_fit.moc"
