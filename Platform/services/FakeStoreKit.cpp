/*
 * Keeps reported transactions until they are finished and passes updates to the observer through
 * m_post, never directly. The posted closure holds this, so the kit must outlive whatever is still
 * queued.
 */
#include "Platform/services/FakeStoreKit.h"

#include <algorithm>

namespace GEngine {

void FakeStoreKit::addPayment(const std::string& productId, int quantity) {
    m_payments.emplace_back(productId, quantity);
}

void FakeStoreKit::setObserver(IStoreKitObserver* observer) {
    m_observer = observer;
    ++m_generation;
    if (observer && !m_unfinished.empty()) deliver(m_unfinished);
}

void FakeStoreKit::finishTransaction(const std::string& transactionId) {
    m_finished.push_back(transactionId);
    m_unfinished.erase(std::remove_if(m_unfinished.begin(), m_unfinished.end(),
                                      [&](const tag_store_transaction& t) { return t.transactionId == transactionId; }),
                       m_unfinished.end());
}

void FakeStoreKit::update(const tag_store_transaction& transaction) {
    // A failed transaction is kept as well, until finishTransaction removes it by id.
    if (transaction.state != STORE_TX_PURCHASING) m_unfinished.push_back(transaction);
    deliver({transaction});
}

void FakeStoreKit::deliver(std::vector<tag_store_transaction> transactions) {
    const unsigned generation = m_generation;
    m_post([this, generation, transactions = std::move(transactions)] {
        // Checked when the closure runs: a delivery posted under generation 1 is dropped once
        // setObserver makes it 2, even if the same observer attached again.
        if (m_observer && generation == m_generation) m_observer->updatedTransactions(transactions);
    });
}

} // namespace GEngine
