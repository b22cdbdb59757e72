#pragma once
// What the image lists keep of their pictures once decoded and fitted, in one total for the
// whole program: what sixteen layers of pictures over the largest screen take. A view that
// shows more than that draws the rest without keeping them, decoding them at each paint,
// rather than holding every picture it has ever shown. What a running paint asked for is not
// given up for what the same paint asks for later: the paint keeps its first pictures and
// decodes the rest, instead of each picture pushing out the one it will need next.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

class KeptPictures {
public:
    // The bound in bytes.
    explicit KeptPictures(std::size_t mostBytes);
    KeptPictures(const KeptPictures&) = delete;
    KeptPictures& operator=(const KeptPictures&) = delete;

    // The pictures of every list that is given no other: sixteen times what the largest
    // screen holds at 4 bytes a pixel, and never less than for a screen of 1920 x 1080.
    static const std::shared_ptr<KeptPictures>& Program();

    std::size_t Bytes() const { return bytes_; }

    // The image kept for the owner, now the most recently asked for; a null image when none is.
    QImage Find(const void* owner);
    // Whether a picture of that size, once decoded, would be kept now.
    bool HasRoomFor(int width, int height) const;
    // Keeps the owner's image when the bound allows, giving up first what was asked for
    // least recently and not by the running paint; returns whether it was kept.
    bool Keep(const void* owner, QImage image);
    // Gives up what is kept for the owner.
    void Forget(const void* owner);
    // Gives up everything no paint is drawing, so that a picture short of memory can be decoded.
    void ForgetAll();

    // A paint, from its start to its end: what it asks for stays kept until it ends. Paints
    // may nest (a view painting another); the outermost one counts.
    class Painting {
    public:
        explicit Painting(KeptPictures& pictures);
        ~Painting();
        Painting(const Painting&) = delete;
        Painting& operator=(const Painting&) = delete;

    private:
        KeptPictures& pictures_;
    };

private:
    // Whether an image of that many bytes would be kept now.
    bool HasRoom(std::size_t bytes) const;

    struct Kept {
        const void* owner;
        QImage image;
        std::uint64_t askedIn;
    };
    using Order = std::list<Kept>;

    std::size_t SizeOf(const QImage& image) const;
    bool InRunningPaint(const Kept& kept) const;
    // Gives up from the least recently asked for until that many bytes more fit, none that
    // the running paint asked for; false when they do not fit.
    bool MakeRoom(std::size_t bytes);
    void Erase(Order::iterator kept);

    std::size_t mostBytes_;
    std::size_t bytes_ = 0;
    // Of those, what the running paint asked for.
    std::size_t paintBytes_ = 0;
    // The most recently asked for first.
    Order order_;
    std::unordered_map<const void*, Order::iterator> ofOwner_;
    // The paints so far and how deep the running ones nest.
    std::uint64_t paint_ = 0;
    int painting_ = 0;
};
