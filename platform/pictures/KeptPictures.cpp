/*
 * Bounds the decoded images of all owners by one byte total, in a list with the most recently
 * asked for first and a map from each owner to its node. Find moves a node to the front, and Keep
 * drops the owner's old image and then frees room from the back. The outermost Painting starts a
 * new paint number and resets paintBytes_. Images asked for while it runs carry that number, so
 * neither MakeRoom nor ForgetAll gives them up.
 */
#include "platform/pictures/KeptPictures.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <iterator>

namespace {

// How many layers of pictures over the whole screen stay decoded: units stack, and a drag
// across a stack shows a strip of each of them in turn.
constexpr std::size_t kLayers = 16;
// Both the program bound and HasRoomFor count 32-bit pixels.
constexpr std::size_t kBytesAPixel = 4;
// The least screen counted, so that a program on a small or virtual screen keeps what a
// common one shows.
constexpr std::size_t kLeastScreenPixels = std::size_t{1920} * 1080;

// On a 2560 x 1440 screen there are 3,686,400 pixels, more than the least, so the program bound
// becomes 3,686,400 * 4 * 16 = 235,929,600 bytes.
std::size_t LargestScreenPixels()
{
    std::size_t largest = kLeastScreenPixels;
    // With no application object there are no screens to ask, so the least screen counts.
    if (QGuiApplication::instance() != nullptr) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QSize size = screen->size();
            largest = std::max(largest, static_cast<std::size_t>(std::max(size.width(), 0)) *
                                            static_cast<std::size_t>(std::max(size.height(), 0)));
        }
    }
    return largest;
}

} // namespace

KeptPictures::KeptPictures(std::size_t mostBytes) : mostBytes_(mostBytes)
{
}

// Made on the first call, so the screens are measured once.
const std::shared_ptr<KeptPictures>& KeptPictures::Program()
{
    static const std::shared_ptr<KeptPictures> program =
        std::make_shared<KeptPictures>(LargestScreenPixels() * kBytesAPixel * kLayers);
    return program;
}

std::size_t KeptPictures::SizeOf(const QImage& image) const
{
    return static_cast<std::size_t>(std::max<qsizetype>(image.sizeInBytes(), 0));
}

bool KeptPictures::InRunningPaint(const Kept& kept) const
{
    return painting_ > 0 && kept.askedIn == paint_;
}

QImage KeptPictures::Find(const void* owner)
{
    const auto found = ofOwner_.find(owner);
    if (found == ofOwner_.end()) {
        return {};
    }
    const Order::iterator kept = found->second;
    order_.splice(order_.begin(), order_, kept);
    // A picture counts toward the paint's bytes once a paint, when it is first stamped with the
    // paint's number.
    if (painting_ > 0 && kept->askedIn != paint_) {
        kept->askedIn = paint_;
        paintBytes_ += SizeOf(kept->image);
    }
    return kept->image;
}

bool KeptPictures::HasRoomFor(int width, int height) const
{
    return HasRoom(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) *
                   kBytesAPixel);
}

bool KeptPictures::HasRoom(std::size_t bytes) const
{
    // Outside a paint only the bound counts. During one, the new image must fit beside what the
    // paint holds: with a bound of 100 and 70 held, 40 bytes do not fit. Comparing held first
    // keeps the subtraction from wrapping.
    const std::size_t held = painting_ > 0 ? paintBytes_ : 0;
    return held <= mostBytes_ && bytes <= mostBytes_ - held;
}

bool KeptPictures::Keep(const void* owner, QImage image)
{
    // Forgetting first keeps an owner from having two entries, and its old image from counting
    // against the room.
    Forget(owner);
    const std::size_t size = SizeOf(image);
    if (!HasRoom(size) || !MakeRoom(size)) {
        return false;
    }
    // An image kept outside a paint gets 0, which no running paint's number matches.
    order_.push_front({owner, std::move(image), painting_ > 0 ? paint_ : 0});
    ofOwner_.emplace(owner, order_.begin());
    bytes_ += size;
    if (painting_ > 0) {
        paintBytes_ += size;
    }
    return true;
}

bool KeptPictures::MakeRoom(std::size_t bytes)
{
    while (bytes_ + bytes > mostBytes_ && !order_.empty()) {
        const Order::iterator oldest = std::prev(order_.end());
        // Stops rather than pass over it. What was given up before then stays given up, even when
        // Keep then returns false.
        if (InRunningPaint(*oldest)) {
            return false;
        }
        Erase(oldest);
    }
    return bytes_ + bytes <= mostBytes_;
}

void KeptPictures::Erase(Order::iterator kept)
{
    const std::size_t size = SizeOf(kept->image);
    bytes_ -= size;
    // Only bytes stamped with the running paint are in paintBytes_.
    if (InRunningPaint(*kept)) {
        paintBytes_ -= size;
    }
    ofOwner_.erase(kept->owner);
    order_.erase(kept);
}

void KeptPictures::Forget(const void* owner)
{
    if (const auto found = ofOwner_.find(owner); found != ofOwner_.end()) {
        Erase(found->second);
    }
}

void KeptPictures::ForgetAll()
{
    for (auto kept = order_.begin(); kept != order_.end();) {
        // The next node is taken first because erasing invalidates this one.
        const auto next = std::next(kept);
        if (!InRunningPaint(*kept)) {
            Erase(kept);
        }
        kept = next;
    }
}

KeptPictures::Painting::Painting(KeptPictures& pictures) : pictures_(pictures)
{
    // Only the outermost paint starts a new number; nested ones share it.
    if (pictures_.painting_++ == 0) {
        ++pictures_.paint_;
        pictures_.paintBytes_ = 0;
    }
}

KeptPictures::Painting::~Painting()
{
    // Once the count is back to 0, no kept image counts as in a running paint.
    --pictures_.painting_;
}
