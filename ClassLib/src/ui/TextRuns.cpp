// Shaped texts kept per font (see TextRuns.h).
#include "TextRuns.h"

#include "GdiInternal.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The text as drawn in one colour on one background colour: the pixels of its box.
struct TextPicture
{
    QRgb colour = 0;
    QRgb ground = 0;
    QImage pixels;
};

struct KeptText
{
    QList<QGlyphRun> runs;
    qreal ascent = 0;  // the line's baseline below the runs' origin
    int dpiX = 0;
    int dpiY = 0;
    QRect box;         // where the glyphs put ink, from the baseline's start; empty: not known
    bool boxTried = false;
    std::vector<TextPicture> pictures;
};

// A margin around a text's box that must stay untouched for the box to be trusted.
const int kCheckMargin = 8;
// Pictures kept per font at most (each a few kilobytes); past that, texts are drawn.
const size_t kMaxPictures = 1024;
const size_t kMaxPicturesPerText = 4;

bool RowIs(const QRgb* row, int n, QRgb c)
{
    for (int i = 0; i < n; ++i)
        if (row[i] != c)
            return false;
    return true;
}

bool AreaIs(const QImage& img, const QRect& r, QRgb c)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        if (!RowIs(reinterpret_cast<const QRgb*>(img.constScanLine(y)) + r.left(), r.width(), c))
            return false;
    return true;
}

// The runs drawn with the painter's settings in 'pen' on the ground colour, on a picture of
// 'area' (pixels from the baseline's start). The fractions of a pixel are those of the target,
// where the baseline's start falls on whole pixels too.
QImage DrawRuns(const QPainter* p, const KeptText& kept, const QRect& area, const QPen& pen, QRgb ground)
{
    QImage img(area.size(), QImage::Format_RGB32);
    img.fill(ground);
    QPainter q(&img);
    q.setRenderHints(p->renderHints());
    q.setCompositionMode(QPainter::CompositionMode_SourceOver);
    q.setPen(pen);
    q.setFont(p->font());
    const QPointF at(-area.left(), -area.top() - kept.ascent);
    for (const QGlyphRun& run : kept.runs)
        q.drawGlyphRun(at, run);
    return img;
}

// The smallest box holding every pixel the glyphs touch (black on white shows the faintest
// touch); empty when there is no ink or it reaches the edge of the room looked at.
QRect InkBox(const QPainter* p, const KeptText& kept)
{
    QRectF line;
    for (const QGlyphRun& run : kept.runs)
        line |= run.boundingRect();
    if (line.isEmpty())
        return QRect();
    const QRect area = line.translated(0, -kept.ascent).toAlignedRect().adjusted(-kCheckMargin, -kCheckMargin, kCheckMargin,
                                                                                  kCheckMargin);
    const QRgb white = qRgb(255, 255, 255);
    const QImage img = DrawRuns(p, kept, area, QPen(Qt::black), white);
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (row[x] != white) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0 || left == 0 || top == 0 || right == img.width() - 1 || bottom == img.height() - 1)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(area.topLeft());
}

// The box's pixels in the painter's pen on the ground colour, or a null image when ink fell
// outside the box (the box cannot be used then).
QImage DrawPicture(const QPainter* p, const KeptText& kept, QRgb ground)
{
    const int m = kCheckMargin;
    const QImage img = DrawRuns(p, kept, kept.box.adjusted(-m, -m, m, m), p->pen(), ground);
    const QRect inner(m, m, kept.box.width(), kept.box.height());
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        if (y < inner.top() || y > inner.bottom()) {
            if (!RowIs(row, img.width(), ground))
                return QImage();
        } else if (!RowIs(row, inner.left(), ground) ||
                   !RowIs(row + inner.right() + 1, img.width() - inner.right() - 1, ground)) {
            return QImage();
        }
    }
    return img.copy(inner);
}

// Texts shaped the same way QPainter::drawText shapes them: characters that bidi, line
// breaking or control handling could treat otherwise are left to it.
bool PlainText(const QString& s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u < 0x590 && u != 0xAD) || (u >= 0x3000 && u < 0xA000) ||
                        (u >= 0xFF00 && u < 0xFFF0);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

// One font's kept texts. Bounded: emptied when it grows too large.
struct AfxTextRuns
{
    std::mutex lock;
    std::unordered_map<QString, KeptText> texts;
    size_t pictures = 0;  // TextPicture entries in all the texts
};

namespace {

std::atomic<bool> g_usePictures{true};

// Draws a kept text by copying its picture, when the target is an image that takes it
// exactly: plain 32-bit pixels written directly, a solid opaque pen, nothing transformed,
// the whole box inside the clip and of one colour (the text's picture on that colour is
// then the very pixels the glyphs would leave). A picture is drawn the first time it is asked
// for. False when the runs must be drawn instead.

bool CopyPicture(QPainter* p, AfxTextRuns& runs, KeptText& kept, QPoint start, const QRegion& clip)
{
    if (!g_usePictures.load(std::memory_order_relaxed))
        return false;
    if (p->device()->devType() != QInternal::Image || p->worldTransform().type() != QTransform::TxNone ||
        p->compositionMode() != QPainter::CompositionMode_SourceOver || p->opacity() != 1.0 ||
        p->pen().style() != Qt::SolidLine || p->pen().brush().style() != Qt::SolidPattern)
        return false;
    const QColor colour = p->pen().color();
    if (colour.alpha() != 255)
        return false;
    QImage* img = static_cast<QImage*>(p->device());
    if (img->format() != QImage::Format_RGB32 || img->devicePixelRatio() != 1.0 || !img->isDetached())
        return false;
    if (!kept.boxTried) {
        kept.boxTried = true;
        kept.box = InkBox(p, kept);
    }
    if (kept.box.isEmpty())
        return false;
    const QRect target = kept.box.translated(start);
    // (QRegion::contains(QRect) only tells whether they overlap.)
    if (!QRect(QPoint(0, 0), img->size()).contains(target) ||
        (clip.rectCount() == 1 ? !clip.boundingRect().contains(target) : !(QRegion(target) - clip).isEmpty()))
        return false;
    // The stored word as it is: a picture is drawn on that very word (an opaque one).
    const QRgb ground = reinterpret_cast<const QRgb*>(img->constScanLine(target.top()))[target.left()];
    if (qAlpha(ground) != 255 || !AreaIs(*img, target, ground))
        return false;
    const QRgb rgb = colour.rgba();
    const TextPicture* picture = nullptr;
    for (const TextPicture& t : kept.pictures)
        if (t.colour == rgb && t.ground == ground)
            picture = &t;
    if (picture == nullptr) {
        // Past the bound the glyphs are drawn: dropping the pictures to make room would draw
        // them all anew on every paint of a window showing more texts than the bound. They go
        // with the texts when those are emptied.
        if (runs.pictures >= kMaxPictures)
            return false;
        QImage pixels = DrawPicture(p, kept, ground);
        if (pixels.isNull()) {
            kept.box = QRect();  // ink outside the box: this text is always drawn
            runs.pictures -= kept.pictures.size();
            kept.pictures.clear();
            return false;
        }
        if (kept.pictures.size() >= kMaxPicturesPerText) {
            runs.pictures -= kept.pictures.size();
            kept.pictures.clear();
        }
        kept.pictures.push_back({rgb, ground, std::move(pixels)});
        ++runs.pictures;
        picture = &kept.pictures.back();
    }
    const size_t bytes = static_cast<size_t>(target.width()) * sizeof(QRgb);
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(img->scanLine(target.top() + y) + target.left() * sizeof(QRgb), picture->pixels.constScanLine(y),
                    bytes);
    return true;
}

}  // namespace

void AfxUseTextPictures(bool bUse) { g_usePictures.store(bUse); }

std::shared_ptr<AfxTextRuns> AfxNewTextRuns() { return std::make_shared<AfxTextRuns>(); }

bool AfxDrawKeptText(QPainter* p, const AfxFontMetrics& fm, const QString& text, QPointF origin, const QRegion* pClip)
{
    // Other engines (printers, documents) may draw glyph runs as outlines rather than as text.
    if (!fm.runs || text.isEmpty() || !p->device() || !p->paintEngine() || p->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    // Glyph runs hold the font engines of the thread that shaped them.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    const QFont& font = fm.font;
    if (font.underline() || font.strikeOut() || font.overline() || p->layoutDirection() == Qt::RightToLeft ||
        p->worldTransform().type() > QTransform::TxTranslate || !PlainText(text))
        return false;
    const int dpiX = p->device()->logicalDpiX(), dpiY = p->device()->logicalDpiY();
    std::lock_guard<std::mutex> g(fm.runs->lock);
    bool fresh = false;
    auto it = fm.runs->texts.find(text);
    if (it == fm.runs->texts.end() || it->second.dpiX != dpiX || it->second.dpiY != dpiY) {
        if (fm.runs->texts.size() >= 4096) {
            fm.runs->texts.clear();
            fm.runs->pictures = 0;
        }
        QTextLayout layout(text, font, p->device());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        KeptText kept;
        kept.runs = line.glyphRuns();
        kept.ascent = line.ascent();
        kept.dpiX = dpiX;
        kept.dpiY = dpiY;
        if (it != fm.runs->texts.end())
            fm.runs->pictures -= it->second.pictures.size();
        it = fm.runs->texts.insert_or_assign(text, std::move(kept)).first;
        fresh = true;
    }
    // A text seen for the first time is drawn from its glyphs: a picture pays off only for
    // the texts drawn again (a window's repaints), not for a first paint or a scroll.
    const QPoint start(static_cast<int>(origin.x()), static_cast<int>(origin.y()));
    if (!fresh && pClip != nullptr && QPointF(start) == origin && CopyPicture(p, *fm.runs, it->second, start, *pClip))
        return true;
    const QPointF at(origin.x(), origin.y() - it->second.ascent);
    for (const QGlyphRun& run : it->second.runs)
        p->drawGlyphRun(at, run);
    return true;
}
