#pragma once
// What a modal dialog's Display returns: 1 for OK, 2 for Cancel (the close box included).
enum class DialogResult { Ok = 1, Cancel = 2 };
