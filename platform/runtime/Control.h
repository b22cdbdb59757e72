#pragma once
// Base of the objects the hidden control host hands out by name: a timer, the file
// dialog service, the image-list array and the two off-screen pictures.

class Control {
public:
    virtual ~Control() = default;

protected:
    Control() = default;
    Control(const Control&) = default;
    Control& operator=(const Control&) = default;
};
