/*
 * Turns what decoding a picture raised into the reason the player is told, by rethrowing it and
 * trying each known type in turn.
 */
#include "platform/pictures/PictureLoss.h"

#include "platform/files/FileChangedInUse.h"
#include "platform/pictures/PictureKindNotRead.h"
#include "platform/pictures/PictureTooCostly.h"

#include <new>

PictureLoss::Reason PictureLoss::Of(const std::exception_ptr& error)
{
    try {
        // Both picture errors derive from RuntimeError, so they must be caught before it, or they
        // would be told as damaged.
        std::rethrow_exception(error);
    } catch (const PictureTooCostly&) {
        return Reason::TooLarge;
    } catch (const PictureKindNotRead&) {
        return Reason::KindNotRead;
    } catch (const std::bad_alloc&) {
        return Reason::OutOfMemory;
    } catch (const FileChangedInUse&) {
        return Reason::ModuleChanged;
    } catch (const RuntimeError& raised) {
        // Number 7 is told as memory; any other, 481 among them, as damage.
        return raised.Number() == Errors::OutOfMemory.Number ? Reason::OutOfMemory : Reason::Damaged;
    } catch (...) {
        // What else fails to read a member that passed its check: the file, or the picture.
        return Reason::Damaged;
    }
}
