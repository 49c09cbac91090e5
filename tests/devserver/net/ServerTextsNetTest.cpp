// Every act the local server answers, walked on ranches that make each of its
// successes and refusals happen, each on a server of its own over loopback:
// the act answers with the code it should, and every text the player may read
// in the reply (descriptions, refusals, list titles, what a visit leaves in the
// friend's messages) is a text of the server's own table, in Chinese. At the
// end every text of the table has been sent and every act walked.
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ServerTexts.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <tinyxml.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>

using namespace devserver;
using S = ServerTexts;

namespace {

// The ranches every act has something to work on: the player 20001 with
// money, items and animals of every state, the friend 20002 with what a visit
// works on, the neighbour 20003 with nothing; one pending friend request.
const char kRich[] = R"(<Scenario>
  <Accounts><User name="demo" pwd="pw" uid="20001" nick="牧场主"/></Accounts>
  <Ranch uid="20001">
    <LScene stt="1"><uGold>100000</uGold><uQvB>1000</uQvB><uLTicket>5</uLTicket><uEnergy>100</uEnergy>
      <uUpGold>100</uUpGold><uUpQvB>10</uUpQvB><uFeedLevel>20</uFeedLevel><uMaxFeedLevel>30</uMaxFeedLevel>
      <uDayGift>1</uDayGift><uGreener>1</uGreener><uPM>60</uPM>
      <uWthID>15501</uWthID><uLevel>10</uLevel><strNick>牧场主</strNick></LScene>
    <VScene stt="1"><uCurTrackID>4001</uCurTrackID><uStgFill>3</uStgFill></VScene>
    <Anml stt="1">
      <Item><uID>1</uID><uBaseID>1001</uBaseID><uWait>1</uWait><uBear>1</uBear><uSick>1</uSick></Item>
      <Item><uID>2</uID><uBaseID>1001</uBaseID><uCurSeason>9</uCurSeason></Item>
      <Item><uID>3</uID><uBaseID>1002</uBaseID><uIsPet>1</uIsPet></Item>
      <Item><uID>4</uID><uBaseID>1001</uBaseID><uCurSeason>1</uCurSeason></Item>
      <Item><uID>5</uID><uBaseID>1001</uBaseID><uCurSeason>3</uCurSeason><uCanBear>1</uCanBear></Item>
      <Item><uID>6</uID><uBaseID>1002</uBaseID><uCurSeason>3</uCurSeason><nSex>1</nSex></Item>
      <Item><uID>7</uID><uBaseID>1001</uBaseID><uCurSeason>3</uCurSeason></Item>
      <Item><uID>8</uID><uBaseID>1003</uBaseID><uCurSeason>3</uCurSeason><uCanBear>1</uCanBear></Item>
      <Item><uID>9</uID><uBaseID>1005</uBaseID><uCurSeason>3</uCurSeason><uCanBear>1</uCanBear></Item>
    </Anml>
    <Pack stt="1"><Egg><uObjID>1001</uObjID><uNum>5</uNum></Egg>
      <Prdt><uObjID>2001</uObjID><uNum>5</uNum><uPrice>20</uPrice></Prdt>
      <Feed><uObjID>3001</uObjID><uNum>10</uNum></Feed><Feed><uObjID>3005</uObjID><uNum>10</uNum></Feed>
      <Prps><uObjID>13301</uObjID><uNum>1</uNum></Prps>
      <Prps><uObjID>4001</uObjID><uNum>30</uNum></Prps><Prps><uObjID>22001</uObjID><uNum>2</uNum></Prps>
      <Prps><uObjID>4002</uObjID><uNum>1</uNum><uGift>0</uGift></Prps>
      <Prps><uObjID>11181</uObjID><uNum>5</uNum></Prps><Prps><uObjID>11182</uObjID><uNum>1</uNum></Prps>
      <Prps><uObjID>13101</uObjID><uNum>5</uNum></Prps><Prps><uObjID>11191</uObjID><uNum>2</uNum></Prps>
      <Ornm><uObjID>11203</uObjID><uNum>1</uNum><uKind>22</uKind></Ornm></Pack>
    <Mkt stt="1"><Egg><uObjID>1001</uObjID><uGold>10</uGold><uQvB>1</uQvB></Egg>
      <Egg><uObjID>1003</uObjID><uGold>10</uGold><uSoldOut>2</uSoldOut></Egg>
      <Egg><uObjID>1004</uObjID><uGold>10</uGold><uLevel>11</uLevel></Egg>
      <Feed><uObjID>3001</uObjID><uGold>1</uGold><uPerLmt>10</uPerLmt></Feed></Mkt>
    <PrvMsg stt="1"><Item><uID>31</uID></Item></PrvMsg>
    <Fri stt="1"><I><U>20002</U><R>1</R></I></Fri>
    <Task><Item><ID>11</ID><T>4</T><G>1</G><S>1</S></Item><Item><ID>12</ID><T>4</T><G>2</G></Item></Task>
  </Ranch>
  <Ranch uid="20002">
    <LScene stt="1"><uPM>60</uPM><uWthID>15501</uWthID><strNick>阿花</strNick></LScene>
    <VScene stt="1"><uStgFill>5</uStgFill><uCurTrackID>4001</uCurTrackID><UFTrackTime>600</UFTrackTime></VScene>
    <Anml stt="1">
      <Item><uID>201</uID><uBaseID>1001</uBaseID><uBear>1</uBear></Item>
      <Item><uID>202</uID><uBaseID>1001</uBaseID><uCanBear>1</uCanBear></Item>
      <Item><uID>203</uID><uBaseID>1001</uBaseID><uSick>1</uSick></Item>
      <Item><uID>204</uID><uBaseID>1001</uBaseID><uNeedSex>1</uNeedSex></Item>
      <Item><uID>205</uID><uBaseID>1001</uBaseID><uWait>1</uWait></Item>
    </Anml>
    <Pack stt="1"><Prdt><uObjID>2001</uObjID><uNum>3</uNum></Prdt></Pack>
    <DynMsg stt="1"/>
    <Fri stt="1"><I><U>20001</U><R>1</R></I></Fri>
  </Ranch>
  <Ranch uid="20003"><LScene stt="1"><strNick>老王</strNick></LScene><DynMsg stt="1"/></Ranch>
  <World>
    <Kind base="1001" product="2001" seasons="3"/>
    <Kind base="1003" star="9"/>
    <Match key="100201005" kind1="1002" rate1="0" kind2="1005" rate2="0"/>
    <Graph gcheck="3"><Item><ID>7</ID><Title>图鉴一</Title></Item></Graph>
    <GraphTask uid="20001"><Item><ID>7</ID><Status>1</Status></Item></GraphTask>
    <FriendRequest uid="20001" from="20003"/>
    <Medal uid="20001"><Item><uObjID>11203</uObjID><uNum>1</uNum></Item></Medal>
    <Recipe id="5" tool="4001" tools="1" result="2002"><Need id="2001" num="2"/></Recipe>
  </World>
</Scenario>)";

// The same ranches with nothing to work on: no money, nothing waiting, ill,
// in prison, stolen or given; a full trough; the friend in prison, with
// something to steal and no products.
const char kBare[] = R"(<Scenario>
  <Ranch uid="20001">
    <LScene stt="1"><uUpGold>100</uUpGold><uUpQvB>10</uUpQvB><uMaxFeedLevel>30</uMaxFeedLevel><uFeedMax>10</uFeedMax>
      <strNick>牧场主</strNick></LScene>
    <VScene stt="1"><uFeedNum>10</uFeedNum></VScene>
    <Anml stt="1">
      <Item><uID>3</uID><uBaseID>1002</uBaseID><uIsPet>1</uIsPet></Item>
      <Item><uID>4</uID><uBaseID>1001</uBaseID><uCurSeason>1</uCurSeason></Item>
      <Item><uID>5</uID><uBaseID>1002</uBaseID><nSex>1</nSex></Item>
    </Anml>
    <Pack stt="1"><Egg><uObjID>1001</uObjID><uNum>1</uNum></Egg><Feed><uObjID>3001</uObjID><uNum>1</uNum></Feed></Pack>
    <Mkt stt="1"><Egg><uObjID>1001</uObjID><uGold>10</uGold><uQvB>1</uQvB></Egg></Mkt>
    <Fri stt="1"><I><U>20002</U><R>1</R></I></Fri>
  </Ranch>
  <Ranch uid="20002">
    <LScene stt="1"><uPM>60</uPM><uTotemID>11202</uTotemID><strNick>阿花</strNick></LScene>
    <VScene stt="1"><uStgFill>1</uStgFill></VScene>
    <Anml stt="1"><Item><uID>202</uID><uBaseID>1001</uBaseID><uCanBear>1</uCanBear></Item></Anml>
    <DynMsg stt="1"/>
  </Ranch>
  <Ranch uid="20003"><LScene stt="1"><strNick>老王</strNick></LScene>
    <VScene stt="1"><uCurTrackID>4001</uCurTrackID><UFTrackTime>600</UFTrackTime></VScene><DynMsg stt="1"/></Ranch>
  <World><Totem id="11202" sys="50"/><Recipe id="5" tool="4001" tools="1" result="2002"><Need id="2001" num="2"/></Recipe></World>
</Scenario>)";

// A small ranch near its limits: a population limit of 3 and one cow of 2.
const char kCrowded[] = R"(<Scenario>
  <Ranch uid="20001">
    <LScene stt="1"><uFeedLevel>3</uFeedLevel><strNick>牧场主</strNick></LScene>
    <Anml stt="1"><Item><uID>1</uID><uBaseID>1001</uBaseID><uCurSeason>3</uCurSeason></Item></Anml>
    <Pack stt="1"><Egg><uObjID>1001</uObjID><uNum>20</uNum></Egg></Pack>
  </Ranch>
  <World><Kind base="1001" product="2001" star="2" mask="5"/></World>
</Scenario>)";

// Two players with nicknames and a microblog user no game account is bound to.
const char kPeople[] = R"(<Scenario>
  <Accounts><User name="demo" pwd="pw" uid="20001" nick="牧场主"/><User name="laowang" pwd="lw" uid="20003" nick="老王"/>
  </Accounts>
  <Microblog key="k"><User name="fan@blog" password="bp" id="51"/></Microblog>
  <Ranch uid="20001"><LScene stt="1"><strNick>牧场主</strNick></LScene></Ranch>
</Scenario>)";
// A Ranch the ranch pulls cannot read.
const char kBroken[] = R"(<Scenario><Ranch uid="x"/></Scenario>)";
// A newcomer guide's trial: the player 20001 and the trial ranch.
const char kTrial[] = R"(<Scenario>
  <Ranch uid="20001"><LScene stt="1"><strNick>牧场主</strNick></LScene></Ranch>
  <Trial><Phase n="1" steps="1"/><Ranch><LScene stt="2"><strNick>试玩</strNick></LScene></Ranch></Trial>
</Scenario>)";

// The number a reply carries in Result/Error/Code when the act succeeds, as codeOf reads it. It
// also decides whether the test goes on to pull the visited ranch's messages, so a row with this
// code and a FarmID costs one request more.
constexpr int kOk = 10000;
// Many different refusals answer with this one number, so the code alone cannot tell them apart.
// Each row that expects it therefore also names a text of the table, and the comparison of the
// text is what pins down which refusal came.
constexpr int kShown = 90001;
// S::kCount is one past the last id, as the loop over the table at the end of the test shows, so
// it can stand for "no text" without hiding a real one. A row with it demands that Result has no
// Dscp element at all; an empty one fails too.
constexpr S::Id kNoText = S::kCount;

// One request on a server of its own: the world it plays, the query (keys in
// any order; "UID=20001" added when it has none; sent as written when it
// starts with "!"), the code and the reply's own description it must answer
// with. signedIn: the player logs in first and the query carries the session.
struct Walk {
    // One of the scenario arrays above, named directly: the test recognises kBroken by comparing
    // this pointer, not the characters, so a copy of the same XML elsewhere would miss the check
    // of the log.
    const char* world;
    // Only the first character is looked at for the "!" mark, and it is cut off before sending. A
    // query with the mark gets neither the UID nor the session keys, so signedIn has no effect on
    // what such a row sends.
    const char* query;
    // Compared with codeOf, which gives -1 for a reply without a code; no row expects that value,
    // so a missing code fails the row.
    int code;
    // The one id the Dscp directly under Result must be recognised as. Texts deeper in the reply
    // are held to the table as well, but a row does not say which they should be.
    S::Id text;
    // The login is always demo with the password pw, so the row's world needs that account. kRich
    // and kPeople have it; kBare, kCrowded, kBroken and kTrial have no Accounts, and a signed-in
    // row on them would stop the test at the login.
    bool signedIn = false;
    // Becomes SignatureRule::required before the server starts. Rows are filled in by position, so
    // a row that sets this must write out signedIn before it, as the Act=3503 row ending in
    // "false, true" does.
    bool strict = false;  // the server wants every query signed
};

// Each row meets an untouched world, so rows may stand in any order and may use up the same thing
// twice. Acts are paired across worlds to get both outcomes: recipe 5 needs two of product 2001
// and one tool 4001; kRich holds 5 and 30 and succeeds, kBare holds neither and is refused. In
// kCrowded one more cow of 2 would make 4 against the limit of 3. A new text in the table or a new
// handler needs a row here, or the checks after the loop fail.
const Walk kWalks[] = {
    // The server and the query.
    {kRich, "Act=9999", kShown, S::NoHandler},
    {kRich, "!UID=20001", kShown, S::QueryNoAct},
    {kRich, "!UID=20001&Act=3503", kShown, S::QueryKeysOutOfOrder},
    {kRich, "!Act=3503&UID=20001&Qv=0123", kShown, S::QueryBadSignature},
    {kRich, "Act=3503", kShown, S::QueryUnsigned, false, true},
    // Ranch pulls, polls and friend pages.
    {kRich, "Act=1088&SttLScene=1&SttAnml=1&SttDynMsg=1", kOk, kNoText},
    {kRich, "Act=1089&SttLScene=1", kOk, kNoText},
    {kRich, "Act=1088&FarmID=5", kShown, S::NoRanch},
    {kBroken, "Act=1088", kShown, S::BrokenScenario},
    {kRich, "Act=1081", kOk, kNoText},
    {kRich, "Act=3110&ID=20002,", kOk, kNoText},
    {kRich, "Act=3100", kOk, kNoText},
    {kRich, "Act=3003&PhotoID=801", kOk, kNoText},
    // Accounts.
    {kRich, "Act=1000&Usr=newcomer&Pwd=x", kOk, kNoText},
    {kRich, "Act=1000&Usr=demo&Pwd=x", 10028, S::NameTaken},
    {kRich, "Act=1000&Usr=new&Pwd=x", 10030, S::NameNotAllowed},
    {kRich, "Act=1000&Usr=new_comer&Pwd=x", 10030, S::NameNotAllowed},
    {kRich, "Act=1000&Usr=QVnewcomer&Pwd=x", 10030, S::NameNotAllowed},
    {kRich, "Act=1000&Usr=&Pwd=", 20004, S::NameAndPasswordWanted},
    {kRich, "Act=1001&Usr=demo&Pwd=pw", kOk, kNoText},
    {kRich, "Act=1001&Usr=nobody&Pwd=pw", 20001, S::NoSuchPlayer},
    {kRich, "Act=1001&Usr=demo&Pwd=bad", 20002, S::WrongPassword},
    {kRich, "Act=1002&UVID=0", kOk, kNoText},
    {kRich, "Act=1101&AppID=1&AppUin=7&AppSession=s", kOk, kNoText},
    {kRich, "Act=1101&AppID=1", 20004, S::PlatformAccountWanted},
    {kRich, "Act=1101&AppID=10003&wname=w&wpwd=p", 20001, S::NoSuchMicroblogUser},
    {kPeople, "Act=1101&AppID=10003&wname=fan@blog&wpwd=bp", 54004, S::MicroblogNotBound},
    {kPeople, "Act=1101&AppID=10003&wname=fan@blog&wpwd=bad", 20001, S::NoSuchMicroblogUser},
    {kRich, "Act=1102&Usr=demo&Pwd=pw&AppID=1&AppUin=7", kOk, kNoText},
    {kRich, "Act=1102&Usr=nobody&Pwd=pw&AppID=1", 20001, S::NoSuchPlayer},
    {kRich, "Act=1102&Usr=demo&Pwd=bad&AppID=1", 20002, S::WrongPassword},
    {kRich, "Act=1103&AppID=10003&wname=w&wpwd=p", kOk, kNoText},
    {kRich, "Act=1103&AppID=10003", 20004, S::MicroblogNameWanted},
    {kRich, "Act=1103&AppID=1&AppUin=8&AppSession=s", kOk, kNoText},
    {kRich, "Act=1103&AppID=1", 20004, S::PlatformAccountWanted},
    {kRich, "Act=3001&Nick=x", 10003, S::SessionLost},
    {kRich, "Act=3001&Nick=x", kOk, kNoText, true},
    {kPeople, "Act=3001&Nick=老王", kShown, S::NickTaken, true},
    {kPeople, "Act=3001&Nick=牧场主&Sig1=hi", kOk, kNoText, true},
    {kRich, "Act=3002", kOk, kNoText, true},
    {kRich, "Act=3004&Pwd1=pw&Pwd2=new", kOk, kNoText, true},
    {kRich, "Act=3004&Pwd1=bad&Pwd2=new", 20002, S::WrongPassword, true},
    {kRich, "Act=3004&Pwd1=pw", 20004, S::NewPasswordWanted, true},
    {kRich, "Act=2006&FarmID=20002&Msg=hi", kOk, kNoText, true},
    {kRich, "Act=2008&Msg=hi", kOk, kNoText, true},
    {kRich, "Act=3305&Msg=hi", kOk, kNoText, true},
    {kRich, "Act=3106&Name=demo", kOk, kNoText, true},
    {kRich, "Act=3713", kOk, kNoText, true},
    {kRich, "Act=1202", kOk, kNoText, true},
    {kRich, "Act=1203", kOk, kNoText, true},
    {kRich, "Act=1205", kOk, kNoText, true},
    {kRich, "Act=3430", kOk, S::FeedGift, true},
    // Ranch acts, own ranch.
    {kRich, "Act=1086", kOk, kNoText},
    {kRich, "Act=1087", kOk, kNoText},
    {kTrial, "Act=1087&UVID=5&Step=1", kShown, S::NoTrial},
    {kRich, "Act=1011", kOk, kNoText},
    {kRich, "Act=3711", kOk, kNoText},
    {kRich, "Act=3102", kOk, kNoText},
    {kRich, "Act=3108", kOk, kNoText},
    {kRich, "Act=3701", kOk, kNoText},
    {kRich, "Act=3307&Refurbish=1", kOk, kNoText},
    {kBare, "Act=3307&Refurbish=1", 32882, S::NotEnoughGold},
    {kRich, "Act=3306&Type=1&Rand=0", kOk, kNoText},
    {kBare, "Act=3306&Type=1", kShown, S::NoLotteryTicket},
    {kRich, "Act=3306&Type=2&Rand=1", kOk, kNoText},
    {kBare, "Act=3306&Type=2", 32881, S::NotEnoughQvB},
    {kRich, "Act=3306&Type=3&Rand=2", kOk, kNoText},
    {kBare, "Act=3306&Type=3", kShown, S::NoLotteryTool},
    {kRich, "Act=3306&Type=9", kShown, S::UnknownLotteryType},
    {kRich, "Act=3503", kOk, S::Harvested},
    {kBare, "Act=3503", 35031, S::NothingToHarvest},
    {kRich, "Act=3515", kOk, kNoText},
    {kBare, "Act=3515", kShown, S::NotInPrison},
    {kRich, "Act=3513&Type=0", kOk, S::RanchExpanded},
    {kBare, "Act=3513&Type=0", 32882, S::NotEnoughGold},
    {kBare, "Act=3513&Type=1", 32881, S::NotEnoughQvB},
    {kRich, "Act=3513&Type=0&UID=20003", 51014, S::RanchAtMaximum},
    {kRich, "Act=3421&CompoundID=5", kOk, S::Compounded},
    {kRich, "Act=3421", 34211, S::NoRecipe},
    {kRich, "Act=3421&CompoundID=6", 34211, S::NoRecipe},
    {kBare, "Act=3421&CompoundID=5", kShown, S::TooFewToCompound},
    {kRich, "Act=3605&AnmlID=1", kOk, kNoText},
    {kRich, "Act=3605&AnmlID=4", 36051, S::NotReadyToGiveBirth},
    {kRich, "Act=3605&AnmlID=99", 10018, S::NoSuchAnimal},
    {kBare, "Act=3605", 36051, S::NoneToGiveBirth},
    {kRich, "Act=3512&AnmlID=2", kOk, kNoText},
    {kRich, "Act=3512", kOk, kNoText},
    {kRich, "Act=3512&AnmlID=99", 10018, S::NoSuchAnimal},
    {kBare, "Act=3512", kShown, S::NoneToDrop},
    {kRich, "Act=3501", kOk, kNoText},
    {kRich, "Act=3501&AnmlID=99", 10018, S::NoSuchAnimal},
    {kBare, "Act=3501", 35011, S::NothingToEvolve},
    {kRich, "Act=3505&AnmlID=1", kOk, kNoText},
    {kRich, "Act=3505&AnmlID=4", 35051, S::NoSickAnimal},
    {kBare, "Act=3505", 35051, S::NoSickAnimal},
    {kRich, "Act=3509", kOk, kNoText},
    {kBare, "Act=3509", 35091, S::NoTrack},
    {kRich, "Act=3514", kShown, S::StealOnFriendsRanch},
    {kRich, "Act=3601&AnmlID1=5&AnmlID2=6&uEnergy=10", kOk, S::NewAnimal},
    {kRich, "Act=3601&AnmlID1=99&AnmlID2=4", 10018, S::NoSuchAnimal},
    {kRich, "Act=3601&AnmlID1=5&AnmlID2=6&uEnergy=1000", kShown, S::NotEnoughEnergy},
    {kRich, "Act=3601&AnmlID1=1&AnmlID2=4", kShown, S::SameSexPair},
    {kRich, "Act=3601&AnmlID1=7&AnmlID2=6", kShown, S::CannotBearNow},
    {kRich, "Act=3601&AnmlID1=8&AnmlID2=6", kShown, S::NotEnoughBreedCards},
    {kRich, "Act=3601&AnmlID1=5&AnmlID2=6&Num=6", kShown, S::NotEnoughDoctors},
    {kRich, "Act=3601&AnmlID1=9&AnmlID2=6", kOk, S::BredNothing},
    {kRich, "Act=3604&AnmlID=5&ObjID=1002", kOk, S::NewAnimal},
    {kRich, "Act=3604&AnmlID=99&ObjID=1002", 10018, S::NoSuchAnimal},
    {kRich, "Act=3604&AnmlID=6&ObjID=1002", kShown, S::SystemNeedsFemale},
    {kRich, "Act=3604&AnmlID=5&ObjID=0", kShown, S::NoSuchKind},
    {kRich, "Act=3604&AnmlID=8&ObjID=1003", kShown, S::NotEnoughSystemCards},
    {kRich, "Act=3608", kOk, kNoText},
    {kRich, "Act=3609", kOk, kNoText},
    {kRich, "Act=3610&GraphTaskID=7", kOk, S::PictureTaskDone},
    {kBare, "Act=3610&GraphTaskID=7", kShown, S::NoPictureTask},
    {kRich, "Act=3428&TaskID=11", kOk, kNoText},
    {kRich, "Act=3429&TaskID=11", kOk, kNoText},
    {kBare, "Act=3428&TaskID=11", kShown, S::NoSuchTask},
    {kBare, "Act=3429&TaskID=11", kShown, S::NoSuchTask},
    {kRich, "Act=3427&TaskID=12", kShown, S::TaskNotDone},
    {kRich, "Act=3101&FarmID=20003", kOk, kNoText},
    {kRich, "Act=3101&FarmID=20002", kOk, kNoText},  // friends already: the reply says so (IsFri 1)
    {kRich, "Act=3105&FarmID=20003", kOk, kNoText},
    {kBare, "Act=3105&FarmID=20003", kShown, S::NoFriendRequest},
    {kRich, "Act=3109&FarmID=20003", kOk, kNoText},
    {kBare, "Act=3109&FarmID=20003", kShown, S::NoFriendRequest},
    {kRich, "Act=3103&FarmID=20002", kOk, kNoText},
    {kRich, "Act=3103&FarmID=20003", kShown, S::NotAFriend},
    {kRich, "Act=2007&MsID=31", kOk, S::MessageDeleted},
    {kBare, "Act=2007&MsID=31", 10009, S::MessageGone},
    {kRich, "Act=3712&RID=1", kOk, S::MatchSignedUp},
    {kBare, "Act=3712&RID=1", kShown, S::MatchBelowLevel},
    {kRich, "Act=3714", kOk, kNoText},
    {kRich, "Act=3503&FarmID=20009", kShown, S::NoRanch},
    // Ranch acts on a visited ranch.
    {kRich, "Act=3516&FarmID=20002", kOk, kNoText},
    {kBare, "Act=3516&FarmID=20002", 32882, S::NotEnoughGold},
    {kRich, "Act=3606&FarmID=20002&AnmlID=201", kOk, kNoText},
    {kRich, "Act=3607&FarmID=20002&AnmlID=202", kOk, kNoText},
    {kRich, "Act=3607&FarmID=20002&AnmlID=204", 36071, S::AlreadyInHeat},
    {kRich, "Act=3607&FarmID=20003", kShown, S::NoneToBringIntoHeat},
    {kRich, "Act=3504&FarmID=20002&AnmlID=202", kOk, kNoText},
    {kRich, "Act=3504&FarmID=20002", kOk, kNoText},
    {kRich, "Act=3504&FarmID=20002&AnmlID=203", 35041, S::AlreadyIll},
    {kRich, "Act=3504&FarmID=20002&AnmlID=99", 10018, S::NoSuchAnimal},
    {kRich, "Act=3504&FarmID=20003", kShown, S::NoneToMakeIll},
    {kRich, "Act=3502&FarmID=20002&AnmlID=205", kOk, kNoText},
    {kRich, "Act=3502&FarmID=20003", 35011, S::NothingToEvolve},
    {kRich, "Act=3506&FarmID=20002&AnmlID=203", kOk, kNoText},
    {kRich, "Act=3506&FarmID=20003", 35051, S::NoSickAnimal},
    {kRich, "Act=3510&FarmID=20002", kOk, kNoText},
    {kRich, "Act=3510&FarmID=20003", 35091, S::NoTrack},
    {kBare, "Act=3510&FarmID=20003", kShown, S::NoCleaningTool},
    {kRich, "Act=3514&FarmID=20002", kOk, S::StoleProduct},
    {kBare, "Act=3514&FarmID=20002", kOk, S::StoleNothing},
    {kRich, "Act=3514&FarmID=20003", 35141, S::NothingToSteal},
    {kRich, "Act=3602&FarmID=20002&AnmlID1=6&AnmlID2=202&uEnergy=5", kOk, S::NewAnimal},
    {kBare, "Act=3602&FarmID=20002&AnmlID1=5&AnmlID2=202", kShown, S::NoCommission},
    // Item actions.
    {kRich, "Act=3288&ObjID=1001&Num=1&Type=0", kOk, kNoText},
    {kRich, "Act=3288&ObjID=9&Num=1&Type=0", kShown, S::NotOnSale},
    {kRich, "Act=3288&ObjID=1003&Num=1&Type=0", kShown, S::SoldOut},
    // Above the player's level 10; the per-user limit is the client's business.
    {kRich, "Act=3288&ObjID=1004&Num=1&Type=0", kShown, S::GoodsAboveLevel},
    {kRich, "Act=3288&ObjID=3001&Num=60&Type=0", kOk, kNoText},
    {kBare, "Act=3288&ObjID=1001&Num=1&Type=0", 32882, S::NotEnoughGold},
    {kBare, "Act=3288&ObjID=1001&Num=1&Type=1", 32881, S::NotEnoughQvB},
    {kRich, "Act=3301&T=2", kOk, kNoText},
    {kBare, "Act=3301&T=2", 33011, S::NothingToSell},
    {kRich, "Act=3302&ObjID=2001&Num=1", kOk, kNoText},
    {kRich, "Act=3302&ObjID=9&Num=1", kShown, S::NoSuchItem},
    {kBare, "Act=3302&ObjID=3001&Num=5", kShown, S::NotThatMany},
    {kRich, "Act=3303&FarmID=20002&ObjID=1001&Num=1", kOk, kNoText},
    {kRich, "Act=3303&FarmID=20002&ObjID=4002&Num=1", kShown, S::CannotBeGiven},
    {kBare, "Act=3303&FarmID=20002&ObjID=3001&Num=5", kShown, S::NotThatMany},
    {kRich, "Act=3401&ObjID=1001&Num=1", kOk, S::Hatched},
    {kRich, "Act=3401&ObjID=9&Num=1", kShown, S::NoSuchEgg},
    {kBare, "Act=3401&ObjID=1001&Num=2", kShown, S::NotThatManyEggs},
    {kCrowded, "Act=3401&ObjID=1001&Num=15", kShown, S::TooManyAnimals},
    {kCrowded, "Act=3401&ObjID=1001&Num=1", kShown, S::NoRoomForAnimals},
    {kRich, "Act=3402&Num=5", kOk, kNoText},
    {kBare, "Act=3402&Num=5", 34021, S::TroughFull},
    {kRich, "Act=3403&FarmID=20002&Num=5", kOk, kNoText},
    {kBare, "Act=3403&FarmID=20002&Num=5", kShown, S::NotEnoughFeed},
    {kRich, "Act=3404&ObjID=3001&AnmlID=1", kOk, kNoText},
    {kRich, "Act=3404&ObjID=3001&AnmlID=99", 10018, S::NoSuchAnimal},
    {kRich, "Act=3404&ObjID=9&AnmlID=1", kShown, S::NoSuchItem},
    {kRich, "Act=3405&FarmID=20002&ObjID=3001&AnmlID=202", kOk, kNoText},
    {kRich, "Act=3406&ObjID=4001", kOk, S::BoxHeldGold},
    {kRich, "Act=3406&ObjID=9", kShown, S::NoSuchBox},
    {kRich, "Act=3407", kOk, kNoText},
    {kBare, "Act=3407", kShown, S::NoWeatherToClear},
    {kRich, "Act=3424&FarmID=20002", kOk, kNoText},
    {kRich, "Act=3409&FarmID=20002&ObjID=4001", kOk, kNoText},
    {kRich, "Act=3409&ObjID=4001", kShown, S::TrackOnFriendsRanch},
    {kRich, "Act=3409&FarmID=20002&ObjID=9", kShown, S::NoSuchTrack},
    {kRich, "Act=3410&ObjID=4001&Enable=1", kOk, kNoText},
    {kRich, "Act=3410&ObjID=11203&Enable=1", kOk, kNoText},
    {kRich, "Act=3410&ObjID=9&Enable=1", kShown, S::NoSuchItem},
    {kRich, "Act=3411&ObjID=4001&AnmlID=1", kOk, kNoText},
    {kRich, "Act=3412&ObjID=4001", kOk, S::ExchangedGold},
    {kBare, "Act=3412&ObjID=4001", 32881, S::NotEnoughQvB},
    {kRich, "Act=3413&ObjID=4001&AnmlID=1", kOk, kNoText},
    {kRich, "Act=3414&FarmID=20002&ObjID=4001&AnmlID=202", kOk, kNoText},
    {kRich, "Act=3415&ObjID=4001&AnmlID=1", kOk, kNoText},
    {kRich, "Act=3416&FarmID=20002&ObjID=4001&AnmlID=202", kOk, kNoText},
    {kRich, "Act=3422&ObjID=4001", kOk, kNoText},
    {kRich, "Act=3422&ObjID=9", kShown, S::NoSuchWeather},
    {kRich, "Act=3423&FarmID=20002&ObjID=4001", kOk, kNoText},
    {kRich, "Act=3425", kOk, S::GiftOfGold},
    {kBare, "Act=3425", 34251, S::NoDayGift},
    {kRich, "Act=3426", kOk, S::GiftOfGold},
    {kBare, "Act=3426", kShown, S::NoNewcomerGift},
    {kRich, "Act=3427&TaskID=11", kOk, S::TaskReward},
    {kRich, "Act=3451&AnmlID=3", kOk, kNoText},
    {kRich, "Act=3451&AnmlID=1", kShown, S::NoSuchPet},
    {kBare, "Act=3451&AnmlID=3", 32882, S::NotEnoughGold},
    {kRich, "Act=3452&ObjID=3001&AnmlID=3", kOk, S::PetFed},
    {kBare, "Act=3452&ObjID=9&AnmlID=3", kShown, S::NoSuchFeed},
};

// Tells whether a text still has Latin letters in it. Digits and punctuation do not count, so an
// amount such as 100 inside a Chinese sentence passes, while "QV" is caught at its first letter.
// An empty text gives false.
bool hasAsciiLetter(const std::string& text) {
    // The bytes of Chinese UTF-8 text are 0x80 and above and would be negative in a signed char;
    // std::isalpha is undefined for negative values other than EOF, hence the unsigned loop
    // variable.
    for (unsigned char c : text)
        if (std::isalpha(c)) return true;
    return false;
}

// Splits a query at "&" into key and value, taking both as written with no percent-decoding. A key
// given twice keeps its last value. A row's "!" would stay stuck to its first key, which does no
// harm where the test only looks for FarmID.
std::map<std::string, std::string> keysOf(const std::string& query) {
    // A std::map keeps its keys in byte order, and that is what does the sorting for queryOf:
    // capitals come before small letters, so UID stands before uEnergy although a dictionary would
    // mix them.
    std::map<std::string, std::string> keys;
    std::stringstream in(query);
    // std::getline returns the last piece even without a closing "&", and an empty query runs the
    // loop no times, which gives an empty map.
    for (std::string pair; std::getline(in, pair, '&');) {
        // Only the first "=" divides the pair, so a value may itself contain one.
        const size_t eq = pair.find('=');
        // Without "=" the position is npos: substr(0, npos) then takes the whole pair as the key,
        // and the value is empty. Testing eq first matters, because npos + 1 wraps to 0 and would
        // make the key its own value.
        keys[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
    }
    return keys;
}

// Keys in byte order, as the server wants them.
std::string queryOf(const std::map<std::string, std::string>& keys) {
    // Grows pair by pair. The query "Act=3601&AnmlID1=5&AnmlID2=6&uEnergy=10" with the added UID
    // comes out as "Act=3601&AnmlID1=5&AnmlID2=6&UID=20001&uEnergy=10".
    std::string out;
    // The "&" goes in front of each pair but the first, so none is left at the end. An empty value
    // keeps its "=", which lets the row with "Usr=&Pwd=" really send two empty keys.
    for (const auto& k : keys) out += (out.empty() ? "" : "&") + k.first + "=" + k.second;
    return out;
}

// Tells whether an element lies at any depth below one called Race. The element itself is not
// tested, only those above it.
bool underRace(const TiXmlElement* e) {
    // The climb uses TiXmlNode because the topmost parent is the document, which is a node but no
    // element. The document has no parent, and that ends the loop.
    for (const TiXmlNode* p = e->Parent(); p; p = p->Parent())
        if (p->ValueStr() == "Race") return true;
    return false;
}

// The texts of a reply the player may read.
void playerTexts(const TiXmlElement* e, std::vector<std::string>& out) {
    // Goes through the tree depth first, so texts are gathered in the order of the document. The
    // element passed in is not tested itself, only what lies below it.
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        const std::string& name = c->ValueStr();
        // The parent's name is needed because Nick counts only inside a RankItem; a Nick elsewhere
        // in a reply is not collected and so is not held to the table.
        const std::string& parent = e->ValueStr();
        // Dscp and strMsg count wherever they stand, while Name and Title count only below a Race.
        // A matching element without text is still collected, as an empty string, so that it
        // reaches the check instead of slipping by unseen.
        if (name == "Dscp" || name == "strMsg" || (name == "Nick" && parent == "RankItem") ||
            ((name == "Name" || name == "Title") && underRace(c)))
            out.push_back(c->GetText() ? c->GetText() : "");
        // Runs for matched elements as well, so a text nested inside another collected element is
        // found too.
        playerTexts(c, out);
    }
}

// Holds the scenario and the server of one row, from parsing to shutdown. Its users call sorted to
// complete a query and get to send it; the rows marked "!" skip sorted. Each row builds a new
// object, so nothing an act changes is there for the next row.
class WalkedServer {
public:
    // The handlers and the signature rule are in place before start, so the first request already
    // meets the finished server. The checks are EXPECT and not ASSERT because a fatal gtest check
    // returns from the function, which a constructor does not allow.
    explicit WalkedServer(const Walk& w) {
        // Has to succeed for kBroken too: its Ranch without a numeric uid passes here and only
        // shows when act 1088 pulls the ranch.
        EXPECT_TRUE(m_scenario.parse(w.world)) << m_scenario.error();
        SignatureRule rule;
        rule.required = w.strict;
        m_server.setSignatureRule(rule);
        installActHandlers(m_server, m_scenario);
        // Port 0 leaves the choice of a free port to the system, so servers of tests running side
        // by side do not collide. The port chosen is read back through port() for each request.
        EXPECT_TRUE(m_server.start(0));
    }
    // The reference lasts as long as this object, which in the test is one turn of the loop over
    // the rows.
    DevServer& server() { return m_server; }

    // The reply's document to the query, keys sorted ("!": as written).
    bool get(const std::string& query, TiXmlDocument& doc) {
        // A new client for every request, asking for the port each time, so no connection is
        // carried from one request to the next.
        httplib::Client client("127.0.0.1", m_server.port());
        const auto res = client.Get(("/index.php?" + query).c_str());
        // The result is empty when no HTTP answer came at all. The HTTP status is not looked at:
        // what counts here is that the body can be read as XML, and the act's own code is compared
        // later.
        if (!res) return false;
        // Parse adds to what a document already holds, so callers must hand in a fresh one, as the
        // test does for the login, the reply and the pull. The encoding is fixed to UTF-8 so that
        // reading the Chinese texts does not hang on the reply's declaration.
        doc.Parse(res->body.c_str(), nullptr, TIXML_ENCODING_UTF8);
        // True promises a root element, which is why callers use RootElement() without testing it
        // again.
        return !doc.Error() && doc.RootElement();
    }
    // Makes a row's query ready to send: split, completed, then put back together in key order.
    // The extra keys win over keys of the same name in the query.
    std::string sorted(const std::string& query, const std::map<std::string, std::string>& extra = {}) {
        auto keys = keysOf(query);
        // Added only when absent, so a row can act as someone else: "Act=3513&Type=0&UID=20003" is
        // sent for the neighbour and not for 20001.
        if (!keys.count("UID")) keys["UID"] = "20001";
        for (const auto& k : extra) keys[k.first] = k.second;
        return queryOf(keys);
    }

private:
    // Declared before the server on purpose to be kept: members are destroyed in reverse order, so
    // the server and its handlers are gone before the scenario they were installed with.
    Scenario m_scenario;
    DevServer m_server;
};

// The reply must have a Result, which is used here without a test; the caller asserts it first. A
// missing Error or Code, or a Code without text, gives -1, so a malformed reply shows up as a
// wrong code and not as a crash.
int codeOf(const TiXmlElement* root) {
    const TiXmlElement* error = root->FirstChildElement("Result")->FirstChildElement("Error");
    const TiXmlElement* code = error ? error->FirstChildElement("Code") : nullptr;
    return code && code->GetText() ? std::atoi(code->GetText()) : -1;
}

// Each row is sent to its own server, then its code, its description and all its other player
// texts are checked. Two sets gather across the rows which texts were seen and which acts were
// asked, and only after the last row are they held against the whole table and the whole list of
// handlers. An ASSERT that fails in a row ends the test there, so those two checks are then not
// reached.
TEST(ServerTextsNet, EveryTextAnActCanSendIsATextOfTheTable) {
    std::set<int> sent;  // ids of the table seen in the replies
    // Filled from the requests the server recorded, not from the rows' queries, so an act counts
    // only when it really arrived.
    std::set<int> walked;
    // Every text the player may read, one of the table's, with no Latin letters.
    const auto check = [&sent](const TiXmlElement* root) {
        // A new list for each reply; only the set of ids is carried over from one reply to the
        // next.
        std::vector<std::string> texts;
        playerTexts(root, texts);
        for (const std::string& text : texts) {
            // One id is wanted exactly. An empty list means the text comes from outside the table,
            // more than one means the table cannot tell which entry was sent; both fail the next
            // line.
            const std::vector<S::Id> ids = S::recognise(text);
            EXPECT_EQ(ids.size(), 1u) << "not a text of the table: \"" << text << "\"";
            // Looks at the finished text with whatever was filled in. The ranches' nicknames are
            // Chinese for this reason as well: a text quoting a Latin one would fail here although
            // its pattern is in the table.
            EXPECT_FALSE(hasAsciiLetter(text)) << text;
            for (S::Id id : ids) sent.insert(id);
        }
    };
    for (const Walk& w : kWalks) {
        // Adds the row's query to each failure message of this turn. The world is not named, so
        // for an act walked in several worlds the expected code and text tell which row it was.
        SCOPED_TRACE(w.query);
        // Lives for one turn of the loop. This is why tasks, gifts and animals used up by one row
        // are there again for the next: acts 3427 and 3429 both find task 11 in its first state.
        WalkedServer walk(w);
        // Stays empty for rows that are not signed in, and sorted then adds nothing.
        std::map<std::string, std::string> session;
        if (w.signedIn) {
            TiXmlDocument login;
            // Goes through sorted like any other query and is sent as
            // "Act=1001&Pwd=pw&UID=20001&Usr=demo". Each server has to be logged in to anew, since
            // a session comes from the server that answers the row.
            ASSERT_TRUE(walk.get(walk.sorted("Act=1001&Pwd=pw&Usr=demo"), login));
            for (const char* key : {"Session", "SKey"}) {
                const TiXmlElement* e = login.RootElement()->FirstChildElement(key);
                ASSERT_TRUE(e && e->GetText()) << key;
                // Copied into a string because the login document, which owns the text, ends with
                // this block.
                session[key] = e->GetText();
            }
        }
        // The "!" rows must bypass sorted, which would mend the very thing they test:
        // "UID=20001&Act=3503" would be put in order and no longer be refused for it.
        const std::string query = w.query[0] == '!' ? std::string(w.query + 1) : walk.sorted(w.query, session);
        TiXmlDocument doc;
        ASSERT_TRUE(walk.get(query, doc));
        const TiXmlElement* root = doc.RootElement();
        // Fatal, because codeOf and the search for Dscp below both go through Result without
        // testing it.
        ASSERT_NE(root->FirstChildElement("Result"), nullptr);
        // Not fatal, so that a wrong code still lets the description be compared, and the failure
        // shows both.
        EXPECT_EQ(codeOf(root), w.code);
        // Only the description directly under Result belongs to the row. Other Dscp elements in
        // the reply are left to check.
        const TiXmlElement* dscp = root->FirstChildElement("Result")->FirstChildElement("Dscp");
        if (w.text == kNoText) {
            EXPECT_EQ(dscp, nullptr) << (dscp && dscp->GetText() ? dscp->GetText() : "");
        } else {
            ASSERT_NE(dscp, nullptr);
            // Comparing whole lists demands both that the text is recognised and that it is this
            // entry alone. A Dscp without text is recognised as an empty string and not as a null
            // pointer.
            EXPECT_EQ(S::recognise(dscp->GetText() ? dscp->GetText() : ""), (std::vector<S::Id>{w.text}))
                << (dscp->GetText() ? dscp->GetText() : "");
        }
        // Also covers the description just compared, and it is this call that enters its id in
        // sent; without it the count of texts at the end would miss every refusal.
        check(root);
        // Must come before the pull below, which would make 1088 the last request. Taking only the
        // last one also leaves out the login, so act 1001 counts as walked through its own rows
        // and not through the signed-in ones.
        if (const auto requests = walk.server().requests(); !requests.empty()) walked.insert(requests.back().act);
        // What the act left in the visited ranch's messages, as its next pull shows it.
        const auto keys = keysOf(w.query);
        // A refused act, or one on the player's own ranch, skips the pull. For a visit to 20002
        // the pull is sent as "Act=1088&FarmID=20002&SttDynMsg=1&UID=20001", on the same server,
        // since the message exists only there.
        if (w.code == kOk && keys.count("FarmID")) {
            TiXmlDocument pull;
            ASSERT_TRUE(walk.get(walk.sorted("Act=1088&SttDynMsg=1&FarmID=" + keys.at("FarmID")), pull));
            // Only the texts are checked here; the code of the pull is not. This is how texts left
            // for the friend, which the act's own reply need not contain, get into sent.
            check(pull.RootElement());
        }
        // The player gets the general text for a broken scenario, and the precise reason goes to
        // the server's log. This row expects a refusal, so no pull follows it and the last log
        // line is still its own.
        if (w.world == kBroken) {
            const auto lines = walk.server().logLines();
            // Fatal because back() on an empty list is undefined.
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines.back().find("scenario: a Ranch without a numeric uid at row 1"), std::string::npos)
                << lines.back();
        }
    }

    // Ids run from 0 without gaps up to kCount, so a text added to the table is demanded here at
    // once. The pattern in the message names the text that lacks a row.
    for (int id = 0; id < S::kCount; ++id)
        EXPECT_TRUE(sent.count(id)) << "never sent: " << S::pattern(static_cast<S::Id>(id));
    // Every act the server has a handler for was walked.
    Scenario rich;
    // The server below is never started; it gets the handlers only to be asked which acts it has.
    ASSERT_TRUE(rich.parse(kRich));
    DevServer all;
    installActHandlers(all, rich);
    // Asks for each number from 0 to 9999 instead of keeping a list, so a newly installed handler
    // in that range is noticed by itself. Numbers in walked without a handler, such as the 9999 of
    // the first row, do no harm.
    for (int act = 0; act < 10000; ++act) {
        if (all.hasHandler(act)) { EXPECT_TRUE(walked.count(act)) << "act " << act << " not walked"; }
    }
}

} // namespace
