// The author box "Der Autor": the maker's picture with its hint. Opened from the info box.
#pragma once

#include <QLabel>

#include "help/help_box.h"

namespace life {

class TAutor : public HelpBox {
public:
    explicit TAutor(QWidget* parent = nullptr);

    QLabel* KemmoBild;
};

}  // namespace life
