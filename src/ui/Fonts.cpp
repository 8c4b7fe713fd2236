#include "ui/Fonts.h"

#include "ui/ViewLog.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <cmath>

namespace marlume {

namespace {

// The modifier symbols and the arrows: key texts are mostly made of them, and common families
// have only some (a CJK family has ⇧ and ⌘ but not ⌃ and ⌥).
constexpr char32_t keySymbols[] = {0x2303, 0x2325, 0x21E7, 0x2318, 0x2190, 0x2191, 0x2192, 0x2193};

// Fontconfig ranks coverage of the requested characters above the family name, so the match is
// the system family when it has them all and otherwise the closest family that does.
QString findKeySymbolFamily() {
    FcCharSet* wanted = FcCharSetCreate();
    for (const char32_t symbol : keySymbols)
        FcCharSetAddChar(wanted, symbol);
    FcPattern* pattern = FcPatternCreate();
    const QByteArray system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(system.constData()));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString family;
    FcCharSet* covered = nullptr;
    FcChar8* name = nullptr;
    if (match != nullptr && FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
        FcCharSetIsSubset(wanted, covered) && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    if (family.isEmpty())
        qCWarning(lcViews) << "no installed font has all of ⌃ ⌥ ⇧ ⌘ and the arrows, so key texts may mix"
                              " fonts; install one that does (for example DejaVu Sans)";
    return family;
}

} // namespace

QString keySymbolFamily() {
    static const QString family = findKeySymbolFamily();
    return family;
}

QFont keysFont(double points) {
    QFont font = systemFont(points);
    const QString family = keySymbolFamily();
    if (!family.isEmpty())
        font.setFamilies({family, font.family()});
    return font;
}

QFont systemFont(double points, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
    font.setWeight(weight);
    return font;
}

QFont monospacedFont(double points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
    return font;
}

QColor secondaryTextColor(const QWidget& widget) {
    QColor colour = widget.palette().color(QPalette::WindowText);
    colour.setAlphaF(0.55F);
    return colour;
}

void useSecondaryTextColor(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, secondaryTextColor(widget));
    widget.setPalette(palette);
}

QColor primaryTint(const QWidget& widget, double opacity) {
    QColor colour = widget.palette().color(QPalette::WindowText);
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

} // namespace marlume
