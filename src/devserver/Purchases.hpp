#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "devserver/ApiReply.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

class Books;
class EventQueue;
class GameDesign;

/// Purchases of the products of the stores: the test desk behind the game's billing stand-in, which describes
/// products and writes and signs each purchase record, and the receipt report "pchs", which checks the signature,
/// credits the product's coins once for each record, however often and by whomever it is reported, and pushes the
/// wallet's change. The signing secret is the server's own, made once and kept with the books: the game never
/// holds it, so it cannot make a receipt the server would take.
class Purchases {
public:
    /// What the next receipt reports get, for tests: the server's refusal, or a receipt other than the one sent.
    enum class Answer { Honest, Reject, WrongReceipt };

    Purchases(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock);

    /// {ids: [item ids]} -> {details: [{itemId, price}]} for the items the stores sell.
    ApiReply details(const nlohmann::json& body) const;
    /// {itemId} -> {json, signature, token}: a new purchase record of that item, signed.
    ApiReply purchase(const nlohmann::json& body);
    /// "pchs": {provider, receipt, signature, store_id, store_slot_id, store_sort, source, test} -> {success, receipt}.
    ApiReply report(std::int64_t player, const nlohmann::json& data);

    /// The answer of the next `calls` reports.
    void answerNext(Answer answer, int calls = 1);
    void clear() { _calls = 0; }

private:
    /// The product record some store sells under this item id, preferring the store of type `storeType`; null when none.
    const nlohmann::json* productFor(const std::string& itemId, const std::string& storeType = {}) const;
    std::string signingSecret();

    Books& _books;
    const GameDesign& _design;
    EventQueue& _events;
    const WallClock& _clock;
    Answer _answer = Answer::Honest;
    int _calls = 0;
    std::int64_t _orders = 0;
};

}  // namespace rez::devserver
