/*
 * Names each run-time error once, as a number and the text that opens its description;
 * RuntimeError builds its message from these, and ErrorDetail and PictureLoss tell kinds apart by
 * number alone.
 */
#pragma once
// The run-time errors the programs raise: each one's number and the text that opens its
// description. Every throw site names one of these rather than a number and text of its own.
#include <string_view>

// Text views a string literal, so it stays valid for the whole run.
struct ErrorKind {
    // Not unique: the three list errors share 1, so a number alone cannot tell them apart.
    int Number;
    std::string_view Text;
};

namespace Errors {

// The list's own errors, all numbered 1.
inline constexpr ErrorKind ListOutOfBounds{1, "Out Of Bounds"};
inline constexpr ErrorKind ListItemNotFound{1, "Not Found"};
inline constexpr ErrorKind ListInvalidIncrement{1, "Invalid Increment"};

inline constexpr ErrorKind InvalidProcedureCall{5, "Invalid procedure call or argument"};
inline constexpr ErrorKind Overflow{6, "Overflow"};
inline constexpr ErrorKind OutOfMemory{7, "Out of memory"};
inline constexpr ErrorKind SubscriptOutOfRange{9, "Subscript out of range"};
inline constexpr ErrorKind TypeMismatch{13, "Type mismatch"};
inline constexpr ErrorKind FileNotFound{53, "File not found"};
inline constexpr ErrorKind InputPastEndOfFile{62, "Input past end of file"};
inline constexpr ErrorKind PathFileAccess{75, "Path/File access error"};
inline constexpr ErrorKind ObjectNotSet{91, "Object variable not set"};
inline constexpr ErrorKind InvalidFileFormat{321, "Invalid file format"};
inline constexpr ErrorKind ResourceNotFound{326, "Resource with this identifier not found"};
inline constexpr ErrorKind ControlArrayElementMissing{340, "Control array element does not exist"};
inline constexpr ErrorKind ObjectAlreadyLoaded{360, "Object already loaded"};
inline constexpr ErrorKind DesignTimeControl{362, "Can't unload controls created at design time"};
inline constexpr ErrorKind InvalidPropertyValue{380, "Invalid property value"};
// This and ImageInvalidPicture share the text but not the number, so a check by number never takes
// one for the other.
inline constexpr ErrorKind InvalidPicture{481, "Invalid picture"};
inline constexpr ErrorKind ControlNotFound{730, "Control not found"};
// The module's three errors take consecutive numbers, 31036 to 31038.
inline constexpr ErrorKind DefinitionUnreadable{31036, "The definition of the module cannot be read"};
inline constexpr ErrorKind ModuleNotActivated{31037, "The module could not be loaded"};
inline constexpr ErrorKind StartingGameUnreadable{31038, "The starting game of the module cannot be read"};

// The image list's errors.
inline constexpr ErrorKind ImageIndexOutOfBounds{35600, "Index out of bounds"};
// Each image-list error has a number of its own, from 35600 up.
inline constexpr ErrorKind ImageKeyNotFound{35601, "Element not found"};
inline constexpr ErrorKind ImageKeyNotUnique{35602, "Key is not unique in collection"};
inline constexpr ErrorKind ImageInvalidPicture{35607, "Invalid picture"};
inline constexpr ErrorKind ImageListNotEmpty{35611, "Property is read-only if image list contains images"};

} // namespace Errors
