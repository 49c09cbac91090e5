#pragma once
#include "FzClient/data/CTextFormat.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

// Every text the local game server sends the client, in the game's language
// (UTF-8 Chinese): refusals, the descriptions of an act's result, the titles
// of lists it makes up, and what a visit leaves in a friend's messages. A
// refusal goes out with its result code, kept beside its text. Numbers and
// names go into a text through the checked formatter, never as its format.
class ServerTexts {
public:
    enum Id : int {
        // The server and the query.
        NoHandler,
        QueryNoAct,
        QueryKeysOutOfOrder,
        QueryBadSignature,
        QueryUnsigned,
        NoRanch,
        BrokenScenario,
        // Accounts.
        NameAndPasswordWanted,
        NameTaken,
        NameNotAllowed,
        NoSuchPlayer,
        WrongPassword,
        SessionLost,
        NewPasswordWanted,
        NoSuchMicroblogUser,
        PlatformAccountWanted,
        MicroblogNameWanted,
        MicroblogNotBound,
        NickTaken,
        FeedGift,
        // Refused ranch acts.
        NoSuchAnimal,
        NothingToHarvest,
        NoSickAnimal,
        AlreadyIll,
        NoneToMakeIll,
        AlreadyInHeat,
        NoneToBringIntoHeat,
        NothingToEvolve,
        NoTrack,
        NoCleaningTool,
        RanchAtMaximum,
        StealOnFriendsRanch,
        NothingToSteal,
        NotEnoughGold,
        NotEnoughQvB,
        NotEnoughEnergy,
        NotInPrison,
        NoRecipe,
        TooFewToCompound,
        NoneToGiveBirth,
        NotReadyToGiveBirth,
        NoneToDrop,
        NoPictureTask,
        NoFriendRequest,
        NotAFriend,
        MessageGone,
        NoLotteryTicket,
        NoLotteryTool,
        UnknownLotteryType,
        NotEnoughBreedCards,
        NotEnoughSystemCards,
        NotEnoughDoctors,
        NoCommission,
        SameSexPair,
        CannotBearNow,
        SystemNeedsFemale,
        NoSuchKind,
        // Ranch acts done.
        Harvested,
        RanchExpanded,
        Compounded,
        StoleProduct,
        StoleNothing,
        NewAnimal,
        BredNothing,
        PictureTaskDone,
        MessageDeleted,
        PrizeGold,
        RankByLevel,
        RankByGold,
        LevelUnit,
        GoldUnit,
        MatchName,
        MatchAbout,
        MatchRulesTitle,
        MatchRules,
        MatchBelowLevel,
        MatchSignedUp,
        // What a visitor did, left in the visited ranch's messages.
        VisitorBailedYouOut,
        VisitorHelpedABirth,
        VisitorBroughtIntoHeat,
        VisitorMadeIll,
        VisitorCured,
        VisitorHelpedGrow,
        VisitorCleaned,
        VisitorStole,
        VisitorBred,
        VisitorUsedAnItem,
        VisitorFilledTheTrough,
        VisitorClearedTheWeather,
        VisitorLeftATrack,
        VisitorChangedTheWeather,
        // Refused item actions.
        NotOnSale,
        SoldOut,
        GoodsAboveLevel,
        NoSuchItem,
        NotThatMany,
        NothingToSell,
        CannotBeGiven,
        NoSuchEgg,
        NotThatManyEggs,
        TooManyAnimals,
        NoRoomForAnimals,
        TroughFull,
        NotEnoughFeed,
        NoSuchBox,
        NoWeatherToClear,
        TrackOnFriendsRanch,
        NoSuchTrack,
        NoSuchWeather,
        NoDayGift,
        NoNewcomerGift,
        NoSuchPet,
        NoSuchFeed,
        NoSuchTask,
        TaskNotDone,
        // Item actions done.
        Hatched,
        BoxHeldGold,
        ExchangedGold,
        GiftOfGold,
        TaskReward,
        PetFed,
        // The newcomer guide.
        NoTrial,
        kCount
    };

    // One text of the table as it is sent.
    class Text {
    public:
        // No text (a success without one).
        Text() = default;
        Id id() const { return m_id; }
        const std::string& utf8() const { return m_utf8; }
        // The result code it goes out with: a refusal's own code, else 10000.
        int code() const;

    private:
        friend class ServerTexts;
        Text(Id id, std::string utf8) : m_id(id), m_utf8(std::move(utf8)) {}
        Id m_id = kCount;
        std::string m_utf8;
    };

    // The text, its numbers ("%lld", integers) and names ("%s") filled in. The
    // arguments must be the ones the text takes (arguments()); other ones leave
    // the conversions out of the text, so no format ever reaches the client.
    template <typename... A>
    static Text say(Id id, const A&... args) {
        return make(id, {GEngine::CTextFormat::Arg(args)...});
    }

    // The text as written in the table, with its conversions.
    static const char* pattern(Id id);
    // What the text takes, in order: 'd' an integer, 's' a text.
    static const char* arguments(Id id);
    // The result code of a refusal; 10000 for a text that is not one.
    static int code(Id id);
    // The ids whose text, filled with any numbers and names, reads as given.
    static std::vector<Id> recognise(const std::string& utf8);

private:
    static Text make(Id id, std::initializer_list<GEngine::CTextFormat::Arg> args);
};

} // namespace devserver
