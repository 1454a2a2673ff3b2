// SPDX-License-Identifier: GPL-3.0-or-later
// The limits of the club's books: every amount the game keeps in drachmas
// (the cash, the loan instalment, the week's account items) lies between
// kLeastMoney and kMostMoney. They are the widest amounts every screen that
// shows money prints inside its field: the stadium's and the shares'
// "Χρήματα" have 15 columns, "999.999.999.999" and "-99.999.999.999". Every
// movement of money is held to them (a club that grows rich over hundreds of
// seasons stops at the most), so the game never keeps or saves an amount its
// screens cannot show: the club's books (books.h) hold every booking of the
// cash and the statement, the loan and share rules their own amounts.
#pragma once

#include <algorithm>

namespace zav {

constexpr double kMostMoney = 999999999999.0;
constexpr double kLeastMoney = -99999999999.0;

// `amount` held to the limits: money past one stops at it.
inline double heldMoney(double amount) { return std::clamp(amount, kLeastMoney, kMostMoney); }
// `amount` moved by `change` (a payment is a negative change), held to the limits.
inline void addMoney(double& amount, double change) { amount = heldMoney(amount + change); }

}  // namespace zav
